// Loading GameAssets() once: the tables, which need no display mode, then the
// image sets of the mode's display and the pixel-to-block table built from them.
#pragma once

#include <cstdint>

namespace game {

// The glyph set's name; the mode's extension is added to it.
inline constexpr const char* GlyphSetName = "TUMBIXH";

// The acceleration tables and "ground.dat"; a missing or damaged file ends
// the program with a message naming it.
void LoadGameTables();
// The block set (whose pictures must be 7 x 7) and the glyph set of the
// current display mode, the glyph set last so that its size is the text
// grid's; then CellOfPixel from the block pictures' width.
void LoadImageSets();
// Everything a run needs before it can play, for a display mode that it sets
// up on the way: the tables, the mode's display values, the image sets. The
// game's start-up takes the same steps with its menus and the library's start
// between them, in the order the player sees.
void LoadGameAssets(int16_t graphicsMode);

}  // namespace game
