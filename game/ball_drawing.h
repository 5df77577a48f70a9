// Drawing during play: the rack, the ball over it with its saved background,
// the XOR replacement of block pairs, the time bar and the status line. With
// GameState().Drawing off they draw nothing and keep the ball's cell up to date.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace game {

// Fixed roles in the block image set.
constexpr int16_t PictureBallMask = 14;
constexpr int16_t PictureBall = 93;
constexpr int16_t PictureBlank = 142;
constexpr int16_t PictureLostBall = 143;

// The picture that shows block number v: empty cells and block 14 are blank.
int16_t PictureOfBlock(int16_t v);
// Puts picture n of the block image set at (x, y) with the given action.
void PutBlockPicture(int16_t picture, int x, int y, platform::PutAction action);

void DrawRack();
void DrawBall();
void EraseBall();
void ReplacePairOnScreen(int col, int row);
void DrawTimeBar();
void EraseTimeBarPixel();
void DrawStatusCounters();
// "SCORE " and the score, the status line's last item.
void DrawScore();

}  // namespace game
