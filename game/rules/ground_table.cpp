/*
 * Builds and answers the lookups that tie a pixel to its block, its ground code and its
 * acceleration. The tables live in the shared assets and must be filled before the first tick.
 */
#include "game/rules/ground_table.h"

#include <array>
#include <cmath>

#include "game/state/game_state.h"
#include "library/files/memory_image.h"
#include "platform/random/random.h"

using library::LoadMemoryImage;
using library::UnpackWords;

namespace game {

namespace {
struct Acceleration {
    int16_t code;
    float ax, ay;
};

// Codes not listed accelerate by 0.
constexpr std::array<Acceleration, 7> AccelerationTable{{
    {2, 0.3f, 0.3f},
    {3, -0.3f, 0.3f},
    {6, 0.0f, 0.8f},
    {11, 0.3f, -0.1f},
    {12, -0.3f, -0.1f},
    {13, 0.5f, -0.5f},
    {14, -0.5f, -0.5f},
}};
}  // namespace

// Zeroes both tables first, so that unlisted codes such as flat ground leave the speed alone.
void FillAccelerationTables() {
    auto& g = GameAssets();
    g.AccelX.fill(0.0f);
    g.AccelY.fill(0.0f);
    for (const Acceleration& a : AccelerationTable) {
        g.AccelX[static_cast<size_t>(a.code)] = a.ax;
        g.AccelY[static_cast<size_t>(a.code)] = a.ay;
    }
}

void LoadGroundTable() {
    std::array<uint8_t, 2 * GroundCodes> bytes{};
    LoadMemoryImage(GroundFileName, bytes);
    UnpackWords(bytes, GameAssets().GroundTable);
}

void BuildCellOfPixel(int16_t pictureWidth) {
    auto& cells = GameAssets().CellOfPixel;
    const int width = pictureWidth > 0 ? pictureWidth : 7;
    // Whole division: with a width of 7, pixels 14 to 20 all give block 2.
    for (size_t p = 0; p < cells.size(); ++p) cells[p] = static_cast<int16_t>(p / width);
}

// The block number runs fastest, then dx, then dy: pixel (3, 2) of block b is at b + GroundBlocks
// x 17. A pixel outside 0..6 reads as the first pixel of block 0.
int16_t GroundCodeAt(int16_t block, int dx, int dy) {
    if (block < 0 || block >= GroundBlocks) block = 0;
    if (dx < 0 || dx > 6 || dy < 0 || dy > 6) return GroundCodeAt(0, 0, 0);
    return GameAssets().GroundTable[static_cast<size_t>(block + GroundBlocks * (dx + 7 * dy))];
}

int16_t RandomInteger(int16_t n) {
    // With n = 4, a draw of 0.6 gives floor(2.4) + 1 = 3.
    return static_cast<int16_t>(std::floor(platform::Rnd() * static_cast<float>(n)) + 1);
}

}  // namespace game
