/*
 * Scales the calibration count: 2 gives 0, 3 gives 12, 9000 gives 32767.
 */
#include "game/rules/pacing.h"

namespace game {

int16_t DelayCountFor(int16_t calibrationCount) {
    const long count = 4L * calibrationCount;
    if (count < 10) return 0;
    return static_cast<int16_t>(count > 32767 ? 32767 : count);
}

}  // namespace game
