/*
 * Fills the shared assets in the order their parts depend on each other. The tables come first,
 * then the display values of the mode, then the image sets, whose block width finally yields the
 * pixel-to-block table.
 */
#include "game/rules/game_assets.h"

#include <string>

#include "game/rules/ground_table.h"
#include "game/state/game_state.h"
#include "library/screen/display.h"
#include "library/settings/family.h"
#include "platform/program/program.h"

using library::Display;
using library::FamilyName;
using library::LoadImageSet;
using library::SetGraphicsValues;

namespace game {

void LoadGameTables() {
    FillAccelerationTables();
    LoadGroundTable();
}

void LoadImageSets() {
    auto& a = GameAssets();
    ImageSetHeader& b = a.BlockHeader;
    LoadImageSet(FamilyName, a.BlockSet, b.skipSize, b.count, b.width, b.height);
    // The physics counts 7 pixels to a block whatever the pictures say, so
    // other sizes would draw one rack and play another.
    if (b.width != 7 || b.height != 7)
        platform::FatalError("TUMBIX." + Display().ModeExtension +
                             ": the block pictures must be 7 x 7 pixels");
    ImageSetHeader& h = a.GlyphHeader;
    LoadImageSet(GlyphSetName, a.GlyphSet, h.skipSize, h.count, h.width, h.height);
    // The width is known to be 7 by now, so the table agrees with the 7-pixel blocks of the
    // physics.
    BuildCellOfPixel(b.width);
}

void LoadGameAssets(int16_t graphicsMode) {
    LoadGameTables();
    GameAssets().GraphicsMode = graphicsMode;
    int16_t maxX = 0, maxY = 0, maxColour = 0;
    std::string extension;
    // Called for the display values it sets up; the results handed back in these locals are not
    // used further. It must precede LoadImageSets, which loads for the current mode.
    SetGraphicsValues(graphicsMode, maxX, maxY, maxColour, extension);
    LoadImageSets();
}

}  // namespace game
