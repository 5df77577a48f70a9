// Where the ball stands: its integer pixel, and the block and pixel inside
// the block under its reference point.
#pragma once

#include <cstdint>

namespace game {

// floor(v) as a 16-bit whole number; values beyond its range are held at the
// ends, so a runaway position can never index anything.
inline int16_t FloorToInt(float v) {
    // Truncation, which is floor for the positions and times of play (never
    // below zero), and a step down below zero: floor without a library call.
    if (v >= 0.0f) return static_cast<int16_t>(v >= 32767.0f ? 32767 : static_cast<int>(v));
    if (!(v >= -32768.0f)) return -32768;  // NaN too
    const int whole = static_cast<int>(v);
    return static_cast<int16_t>(static_cast<float>(whole) > v ? whole - 1 : whole);
}

// Recomputes Col, Row, Dx and Dy from the ball's position. A pixel outside
// the screen lies in a block outside the grid, which reads as block 0.
void ComputeBallCell();

}  // namespace game
