// The game's rack files: any rack1.rbl (short, long, bad marker, any block
// numbers) read into the grid, drawn, and searched for the start block.
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "game/flow/game_flow.h"
#include "game/rules/rack_grid.h"
#include "game/state/game_state.h"
#include "library/screen/display.h"

using namespace game;
using namespace library;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartFresh(0.5);
    ResetGameState();
    fuzz::WriteInputFile("rack1.rbl", std::string_view(reinterpret_cast<const char*>(data), size));
    fuzz::Guarded([] {
        int16_t maxX, maxY, maxColour;
        std::string extension;
        SetGraphicsValues(5, maxX, maxY, maxColour, extension);
        fuzz::LoadGoodImageSet("TUMBIX.VGA", 143, 7, 7, GameAssets().BlockSet);
        platform::PushKey("O");
        if (!LoadRack(1)) return;
        // Cells outside the grid read as empty, whatever the file held.
        if (ReadCell(-1, 0) != 0 || ReadCell(45, 0) != 0 || ReadCell(0, 28) != 0) std::abort();
        float x = 0, y = 0;
        if (SearchStart(x, y) && (x < 13 || x > 307 || y < 13 || y > 188)) std::abort();
    });
    return 0;
}
