#include "game/output/ball_drawing.h"

#include <span>
#include <string>

#include "game/rules/ball_position.h"
#include "game/rules/rack_grid.h"
#include "game/state/game_state.h"
#include "library/files/blocks.h"
#include "library/files/text_routines.h"
#include "library/screen/image_drawing.h"
#include "platform/numbers/numbers.h"
#include "platform/screen/screen.h"

using library::DrawImageText;
using library::TrimBlanks;

namespace game {

namespace {
constexpr int StatusY = 187;
constexpr int16_t ScoreX = 156;

struct StatusItem {
    int x;
    char glyph;
};
constexpr StatusItem StockAItem{0, 31};
constexpr StatusItem StockBItem{52, 30};
constexpr StatusItem LivesItem{104, 38};

bool DrawingOn() {
    return DrawingState().Output != 0;
}

void DrawCounter(const StatusItem& item, int16_t value) {
    // The trailing blank wipes the last digit of a longer value drawn before
    // (a counter falling from 10 to 9 must not read 90).
    std::string text(1, item.glyph);
    text += TrimBlanks(platform::NumberText(value));
    text += ' ';
    DrawImageText(text, static_cast<int16_t>(item.x), StatusY,
                  std::span<const int16_t>(GameAssets().GlyphSet));
}
}  // namespace

int16_t PictureOfBlock(int16_t v) {
    return library::PictureOfBlock(v);
}

namespace {
// Picture n of the block image set and every word after it; empty when the
// set has no such picture. The block set is not the set loaded last (the
// glyphs are), so its pictures are found with its own slot size rather than
// the library's.
std::span<const int16_t> BlockPicture(int16_t picture) {
    const auto& a = GameAssets();
    const long skip = a.BlockHeader.skipSize;
    if (skip <= 0 || picture < 0) return {};
    const long start = skip * picture;
    if (start >= static_cast<long>(a.BlockSet.size())) return {};
    return std::span<const int16_t>(a.BlockSet).subspan(static_cast<size_t>(start));
}
}  // namespace

void PutBlockPicture(int16_t picture, int x, int y, platform::PutAction action) {
    const std::span<const int16_t> words = BlockPicture(picture);
    if (!words.empty()) platform::PutPicture(x, y, words, action);
}

void DrawRack() {
    if (!DrawingOn()) return;
    const int w = GameAssets().BlockHeader.width;
    const int h = GameAssets().BlockHeader.height;
    platform::ClearScreen();
    for (int col = 1; col <= 43; ++col) {
        for (int row = 1; row <= 26; ++row) {
            PutBlockPicture(PictureOfBlock(ReadCell(col, row)), col * w, row * h,
                            platform::PutAction::Pset);
        }
    }
    DrawTimeBar();
    DrawStatusCounters();
    DrawScore();
}

void DrawBall() {
    if (!DrawingOn()) {
        ComputeBallCell();
        return;
    }
    const auto& g = GameState();
    auto& d = DrawingState();
    const int sx = FloorToInt(g.x) - 3;
    const int sy = FloorToInt(g.y) - 6;
    if (!platform::SaveRect(sx, sy, sx + 6, sy + 6, d.BallBackground)) {
        // Nothing saved: putting it back must draw nothing.
        d.BallBackground[0] = 0;
        d.BallBackground[1] = 0;
    }
    d.DrawnX = static_cast<int16_t>(sx);
    d.DrawnY = static_cast<int16_t>(sy);
    PutBlockPicture(PictureBallMask, sx, sy, platform::PutAction::And);
    PutBlockPicture(PictureBall, sx, sy, platform::PutAction::Or);
    ComputeBallCell();
}

void RedrawBall() {
    auto& d = DrawingState();
    if (!DrawingOn()) {
        EraseBall();
        DrawBall();
        return;
    }
    const auto& g = GameState();
    const int sx = FloorToInt(g.x) - 3;
    const int sy = FloorToInt(g.y) - 6;
    // EraseBall and DrawBall in one move: the background put back where the
    // ball was drawn, saved where it goes, the ball drawn there.
    if (!platform::MoveMaskedPicture(d.DrawnX > 0, d.DrawnX, d.DrawnY, d.BallBackground, sx, sy, 7,
                                     7, BlockPicture(PictureBallMask), BlockPicture(PictureBall))) {
        d.BallBackground[0] = 0;
        d.BallBackground[1] = 0;
    }
    d.DrawnX = static_cast<int16_t>(sx);
    d.DrawnY = static_cast<int16_t>(sy);
    ComputeBallCell();
}

void EraseBall() {
    auto& d = DrawingState();
    if (d.DrawnX <= 0) return;
    if (DrawingOn())
        platform::PutPicture(d.DrawnX, d.DrawnY, d.BallBackground, platform::PutAction::Pset);
    d.DrawnX = 0;
}

void ReplacePairOnScreen(int col, int row) {
    if (!DrawingOn()) return;
    const int w = GameAssets().BlockHeader.width;
    const int h = GameAssets().BlockHeader.height;
    PutBlockPicture(PictureOfBlock(ReadCell(col, row)), col * w, row * h, platform::PutAction::Xor);
    PutBlockPicture(PictureOfBlock(ReadCell(col + 1, row)), (col + 1) * w, row * h,
                    platform::PutAction::Xor);
}

void DrawTimeBar() {
    if (!DrawingOn()) return;
    // With less than one unit left the bar is empty; a line drawn backwards
    // would light pixels left of its start.
    const int end = FloorToInt(GameState().TimeLeft) + 3;
    if (end >= 4) platform::DrawLine(4, TimeBarY, end, TimeBarY, 1);
}

void DrawStatusCounters() {
    if (!DrawingOn()) return;
    const auto& g = GameState();
    DrawCounter(StockAItem, g.StockA);
    DrawCounter(StockBItem, g.StockB);
    DrawCounter(LivesItem, g.Lives);
}

void DrawScore() {
    if (!DrawingOn()) return;
    DrawImageText("SCORE " + TrimBlanks(platform::NumberText(GameState().Score)), ScoreX, StatusY,
                  std::span<const int16_t>(GameAssets().GlyphSet));
}

}  // namespace game
