/*
 * Prepares each life and keeps the score, the counters and the checkpoint that lives resume from.
 * StartLife reads the checkpoint and writes it back, so a later life resumes from the same place
 * unless it is moved or forgotten.
 */
#include "game/scoring.h"

#include <cmath>
#include <span>
#include <string>

#include "game/ball_drawing.h"
#include "game/ball_position.h"
#include "game/game_state.h"
#include "game/rack_grid.h"
#include "game/sound_events.h"
#include "library/files/text_routines.h"
#include "library/screen/image_drawing.h"
#include "library/screen/push_buttons.h"
#include "platform/platform.h"

namespace {
constexpr int16_t ScoreX = 156;
constexpr int16_t ScoreY = 187;
}  // namespace

void RaiseCounter(int16_t& counter) {
    if (counter < CounterLimit) ++counter;
}

void AddPoints(int32_t points) {
    auto& g = GameState();
    const int32_t old = g.Score;
    g.Score = static_cast<int32_t>(static_cast<int64_t>(g.Score) + points);
    DrawStatusCounters();
    // Floors both scores to thousands: 1999 to 2000 passes one, 2000 to 2999 none.
    const double passed = std::floor(g.Score / 1000.0) - std::floor(old / 1000.0);
    if (passed > 0) {
        RaiseCounter(g.StockA);
        RaiseCounter(g.StockB);
        RaiseCounter(g.Lives);
        DrawStatusCounters();
        PlayThousandPointTune();
    }
    DrawScore();
}

void DrawScore() {
    const auto& g = GameState();
    // The number's own blanks are trimmed, leaving the one after SCORE.
    DrawImageText("SCORE " + TrimBlanks(platform::NumberText(g.Score)), ScoreX, ScoreY,
                  std::span<const int16_t>(g.GlyphSet));
}

// Position and time must be settled before the time bar is drawn and the ball's cell computed.
void StartLife() {
    auto& g = GameState();
    FlushKeyboard();
    g.vx = 0.0f;
    g.vy = 0.0f;
    g.GroundCode = 1;
    // Both codes start as flat ground, so the ball rests without acceleration and its first pixel
    // entry is not taken for leaving a steep slope.
    g.PreviousGroundCode = 1;
    g.TimeLeft = FullTime;
    // An x of 0 stands for no checkpoint.
    if (g.Checkpoint.x != 0) {
        g.x = g.Checkpoint.x;
        g.y = g.Checkpoint.y;
        g.TimeLeft = g.Checkpoint.time;
    } else {
        // The first life records its full time, so that a restart from the start block gets it
        // again.
        g.Checkpoint.time = g.TimeLeft;
        FindStart(g.x, g.y);
    }
    DrawTimeBar();
    // From here on the checkpoint has a position, even if the rack's start block supplied it.
    g.Checkpoint.x = static_cast<int16_t>(platform::RoundHalfEven(g.x));
    g.Checkpoint.y = static_cast<int16_t>(platform::RoundHalfEven(g.y));
    ComputeBallCell();
    DrawStatusCounters();
    PlayStartOfLife();
    g.DrawnX = 0;
}

void TakeCheckpoint() {
    auto& g = GameState();
    g.Checkpoint.x = static_cast<int16_t>(platform::RoundHalfEven(g.x));
    g.Checkpoint.y = static_cast<int16_t>(platform::RoundHalfEven(g.y));
    g.Checkpoint.time = g.TimeLeft;
}

// Used when the next life should look for the start block again instead of resuming.
void ForgetCheckpoint() {
    auto& g = GameState();
    g.Checkpoint = CheckpointRecord{};
}
