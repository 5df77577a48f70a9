// Racks and ground maps played: any rack1.rbl over any "ground.dat", with any
// keys, through whole games (ticks, jumps, bumpers, pickups, exits, the goal,
// lost balls and the explosion). The ball may reach any pixel of the screen or
// beyond it; nothing may be read or written outside the game's tables.
#include "fuzz/fuzz_support.h"
#include "game/flow/game_flow.h"
#include "game/rules/game_assets.h"
#include "game/rules/ground_table.h"
#include "game/state/game_state.h"
#include "library/screen/display.h"

using namespace game;
using namespace library;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    fuzz::StartFresh(1.5);
    ResetGameState();
    uint8_t choice = input.Byte();
    fuzz::WriteInputFile("ground.dat", input.Part());
    fuzz::WriteInputFile("rack1.rbl", input.Part());
    std::string keys = input.Rest();
    fuzz::Guarded([&] {
        auto& g = GameState();
        auto& a = GameAssets();
        g.SoundSetting = choice & 1;
        LoadGameTables();
        int16_t maxX, maxY, maxColour;
        std::string extension;
        SetGraphicsValues(5, maxX, maxY, maxColour, extension);
        // Blocks first, glyphs last: the library draws text with the set loaded last.
        fuzz::ImageHeader b = fuzz::LoadGoodImageSet("BLOCKS.SET", 143, 7, 7, a.BlockSet);
        a.BlockHeader = {b.skipSize, b.count, b.width, b.height};
        fuzz::ImageHeader h = fuzz::LoadGoodImageSet("GLYPHS.SET", 127, 7, 7, a.GlyphSet);
        a.GlyphHeader = {h.skipSize, h.count, h.width, h.height};
        BuildCellOfPixel(7);
        fuzz::QueueKeys(keys);
        g.RackNumber = 1;
        g.LoadedRack = 0;
        PlayGame();
    });
    return 0;
}
