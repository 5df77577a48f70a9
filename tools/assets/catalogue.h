// The block catalogue (pictures and ground maps of block numbers 0..145), the
// ground-code legend of the maps, and the glyph set's character pictures.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "library/files/blocks.h"
#include "tools/assets/colours.h"

namespace assets {

constexpr int BlockSize = 7;
constexpr int GroundBlocks = library::GroundBlocks;
constexpr int BlockPictures = library::BlockPictures;
constexpr int GlyphSize = 8;
constexpr int GlyphPictures = 127;  // character codes 1..127

// Block numbers with a role of their own.
constexpr int BallMask = library::PictureBallMask;
constexpr int Ball = library::PictureBall;
constexpr int BlankBlock = library::PictureBlank;
constexpr int LostBall = library::PictureLostBall;
constexpr int PadRight = 1;
constexpr int PadLeft = 11;
constexpr int PickupLeft = 34;
constexpr int PickupRight = 35;

constexpr int HoleCode = 0;
constexpr int PadCode = 1;
constexpr int PickupCode = 10;
constexpr int FirstBadCode = 20;  // the game stops a rack on codes from here on

// Where a definition stands, for messages.
struct Origin {
    std::string file;
    int line = 0;
};

// A picture as colour letters, row after row.
struct LetterPicture {
    int width = 0, height = 0;
    std::string letters;
    char At(int x, int y) const { return letters[static_cast<size_t>(y * width + x)]; }
};

struct GroundLegend {
    std::array<int, 128> codeOf{};  // -1 where a character is no code
    std::array<std::string, 20> meaning;
};
// Lines "CHAR CODE MEANING...", codes 0..19.
GroundLegend ReadGroundLegend(const std::string& path);

struct Block {
    bool defined = false;
    Origin origin;
    std::string purpose;
    std::optional<LetterPicture> picture;
    std::array<int16_t, BlockSize * BlockSize> ground{};  // dx + 7 * dy
    int16_t GroundAt(int dx, int dy) const { return ground[dx + BlockSize * dy]; }
};

struct Catalogue {
    std::array<Block, GroundBlocks> blocks;
    std::string folder;
    std::vector<std::string> files;  // the group sources, in reading order
};

// Reads every *.txt in the folder, in name order. Entries:
//   block N: purpose      then 7 rows "PICTURE MAP" (7 letters, 7 ground characters)
//   ground N: purpose     then 7 rows "MAP" (for numbers without a picture)
Catalogue ReadCatalogue(const std::string& folder, const ColourTable& colours,
                        const GroundLegend& legend);

// The rules every shipped catalogue keeps (complete, fixed roles, codes in range).
void CheckCatalogue(const Catalogue& catalogue, const ColourTable& colours);

struct GlyphSet {
    std::array<std::optional<LetterPicture>, GlyphPictures + 1> glyphs;
    std::array<Origin, GlyphPictures + 1> origins;
};
// Entries "glyph N: name" followed by 8 rows of 8 colour letters; every code
// 1..127 must be given.
GlyphSet ReadGlyphs(const std::string& path, const ColourTable& colours);

// The picture's colour numbers in a mode, row after row.
std::vector<uint8_t> ColourNumbers(const LetterPicture& picture, const ColourTable& colours,
                                   Mode mode);

}  // namespace assets
