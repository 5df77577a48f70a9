// The ground table read from "ground.dat", the acceleration of each ground
// code, and the pixel-to-block table CellOfPixel.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/state/game_state.h"

namespace game {

inline constexpr const char* GroundFileName = "ground.dat";

// Ground codes whose entry has an effect.
enum GroundCodeValue : int16_t {
    GroundHole = 0,
    GroundFlat = 1,
    GroundExit = 4,
    GroundBumper = 5,
    GroundSteep = 6,
    GroundSlowing = 7,
    GroundGoal = 8,
    GroundJump = 9,
    GroundPickup = 10,
    GroundFirstBad = 20,
};

void FillAccelerationTables();
// Reads "ground.dat"; a missing or damaged file ends the program with a
// message naming it.
void LoadGroundTable();
void BuildCellOfPixel(int16_t pictureWidth);

// The ground code of pixel (dx, dy) of block b. A block number without a
// ground map counts as block 0.
int16_t GroundCodeAt(int16_t block, int dx, int dy);
// Inline: the tick asks for both every time.
inline float AccelXOf(int16_t code) {
    if (code < 0 || code >= AccelEntries) return 0.0f;
    return GameAssets().AccelX[static_cast<size_t>(code)];
}
inline float AccelYOf(int16_t code) {
    if (code < 0 || code >= AccelEntries) return 0.0f;
    return GameAssets().AccelY[static_cast<size_t>(code)];
}

// A random whole number 1..n.
int16_t RandomInteger(int16_t n);

}  // namespace game
