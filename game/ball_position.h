// Where the ball stands: its integer pixel, and the block and pixel inside
// the block under its reference point.
#pragma once

#include <cstdint>

namespace game {

// floor(v) as a 16-bit whole number; values beyond its range are held at the
// ends, so a runaway position can never index anything.
inline int16_t FloorToInt(float v) {
    if (!(v >= -32768.0f)) return -32768;  // NaN too
    if (v >= 32767.0f) return 32767;
    // Truncation and a step down below zero: floor without a library call.
    const int whole = static_cast<int>(v);
    return static_cast<int16_t>(static_cast<float>(whole) > v ? whole - 1 : whole);
}

// Recomputes Col, Row, Dx and Dy from the ball's position. A pixel outside
// the screen lies in a block outside the grid, which reads as block 0.
void ComputeBallCell();

}  // namespace game
