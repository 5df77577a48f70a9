// The pace of the game: the pause after every tick, jump step and explosion
// step, and its length from the start-up's speed calibration.
#pragma once

#include <cstdint>

#include "game/state/game_state.h"
#include "platform/clock/clock.h"

namespace game {

// About what 4 x the calibration count of clock reads lasted on the machines
// the game was made for.
constexpr double TickPauseSeconds = 0.040;

// The pause length from the calibration count: 4 x count, none below 10.
int16_t DelayCountFor(int16_t calibrationCount);

// Inline: every tick ends with it, and a run without pauses must pay nothing.
inline void TickPause() {
    if (GameState().DelayCount != 0 && DrawingState().Output != 0)
        platform::Sleep(TickPauseSeconds);
}

}  // namespace game
