/*
 * Keeps the score, its bonus counters and the checkpoint in the shared game state. Score changes
 * are drawn at once; checkpoint changes touch the record alone.
 */
#include "game/play/scoring.h"

#include <cmath>

#include "game/output/ball_drawing.h"
#include "game/output/sound_events.h"
#include "game/state/game_state.h"
#include "platform/numbers/numbers.h"

namespace game {

void RaiseCounter(int16_t& counter) {
    if (counter < CounterLimit) ++counter;
}

void AddPoints(int32_t points) {
    auto& g = GameState();
    const int32_t old = g.Score;
    g.Score = static_cast<int32_t>(static_cast<int64_t>(g.Score) + points);
    DrawStatusCounters();
    // Compares whole thousands before and after: 950 + 300 gives 1 - 0 = 1, a bonus. A falling
    // score gives no positive difference and so none.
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

void TakeCheckpoint() {
    auto& g = GameState();
    // The position is rounded to whole pixels, but the time keeps its fraction.
    g.Checkpoint.x = static_cast<int16_t>(platform::RoundHalfEven(g.x));
    g.Checkpoint.y = static_cast<int16_t>(platform::RoundHalfEven(g.y));
    g.Checkpoint.time = g.TimeLeft;
}

void ForgetCheckpoint() {
    auto& g = GameState();
    g.Checkpoint = CheckpointRecord{};
}

}  // namespace game
