// Points with the thousand-point bonus, the counters' limit, and the
// checkpoint from which a lost ball starts again.
#pragma once

#include <cstdint>

namespace game {

constexpr int16_t CounterLimit = 99;  // bonuses never raise a counter beyond it
constexpr float FullTime = 311.0f;

// Adds one to a counter unless it already holds the limit.
void RaiseCounter(int16_t& counter);
// The score routine: adds p points, hands out the bonus of every thousand
// passed (once per call) and redraws the score.
void AddPoints(int32_t points);

void TakeCheckpoint();
void ForgetCheckpoint();

}  // namespace game
