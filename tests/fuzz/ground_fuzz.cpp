// "ground.dat": any file read into the ground table, then every block number
// and pixel looked up, those without a ground map included.
#include "fuzz/fuzz_support.h"
#include "game/rules/ground_table.h"
#include "game/state/game_state.h"

using namespace game;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartFresh(0.5);
    ResetGameState();
    fuzz::WriteInputFile("ground.dat", std::string_view(reinterpret_cast<const char*>(data), size));
    fuzz::Guarded([] {
        FillAccelerationTables();
        LoadGroundTable();
        int sum = 0;
        for (int block = -3; block <= 150; ++block)
            for (int dy = 0; dy < 7; ++dy)
                for (int dx = 0; dx < 7; ++dx) {
                    int16_t code = GroundCodeAt(static_cast<int16_t>(block), dx, dy);
                    sum += static_cast<int>(AccelXOf(code) + AccelYOf(code));
                }
        (void)sum;
    });
    return 0;
}
