// Drawing during play: the rack, the ball over it with its saved background,
// the XOR replacement of block pairs, the time bar and the status line. With
// DrawingState().Output off they draw nothing and keep the ball's cell up to date.
#pragma once

#include <cstdint>

#include "game/rules/ball_position.h"
#include "game/state/game_state.h"
#include "library/files/blocks.h"
#include "platform/screen/screen.h"

namespace game {

// Fixed roles in the block image set.
constexpr int16_t PictureBallMask = library::PictureBallMask;
constexpr int16_t PictureBall = library::PictureBall;
constexpr int16_t PictureBlank = library::PictureBlank;
constexpr int16_t PictureLostBall = library::PictureLostBall;

// The pixel row of the time bar, one pixel for each unit of time left.
constexpr int TimeBarY = 2;

// The picture that shows block number v: empty cells and block 14 are blank.
int16_t PictureOfBlock(int16_t v);
// Puts picture n of the block image set at (x, y) with the given action.
void PutBlockPicture(int16_t picture, int x, int y, platform::PutAction action);

void DrawRack();
void DrawBall();
void EraseBall();
// EraseBall then DrawBall, as the ball enters a pixel: one move of it.
void RedrawBall();
void ReplacePairOnScreen(int col, int row);
void DrawTimeBar();
// Inline: every tick takes the pixel of the unit just spent off the bar.
inline void EraseTimeBarPixel() {
    if (DrawingState().Output == 0) return;
    const int x = FloorToInt(GameState().TimeLeft) + 4;
    if (x >= 0 && x < ScreenPixelsAcross) platform::SetPixel(x, TimeBarY, 0);
}
void DrawStatusCounters();
// "SCORE " and the score, the status line's last item.
void DrawScore();

}  // namespace game
