// The blocks and the block image set: how many blocks have a ground map, how
// many pictures the set holds, the pictures with a role of their own, and
// which picture shows a block. The game, the editor and the asset compiler
// all take them from here.
#pragma once

#include <cstdint>

namespace library {

inline constexpr int GroundBlocks = 146;   // block numbers 0..145 have a ground map
inline constexpr int BlockPictures = 143;  // pictures 1..143 in the block image set

inline constexpr int16_t PictureBallMask = 14;
inline constexpr int16_t PictureBall = 93;
inline constexpr int16_t PictureBlank = 142;
inline constexpr int16_t PictureLostBall = 143;

// The picture that shows block v: an empty cell (or a number below 1) and the
// ball's mask show blank. Each reader adds its own upper limit, if any.
constexpr int16_t PictureOfBlock(int v) {
    return (v > 0 && v != PictureBallMask) ? static_cast<int16_t>(v) : PictureBlank;
}

}  // namespace library
