// The time of day as the PC timer gives it, and waits.
#include <cmath>

#include "platform/core_state.h"
#include "platform/music.h"
#include "platform/platform.h"

namespace platform {

float Timer() {
    Backend& backend = CurrentBackend();
    backend.OnClockRead();
    AfterBackendStep();
    double now = std::fmod(backend.TimeOfDayAtStart() + backend.Elapsed(), 86400.0);
    double ticks = std::floor(now * TicksPerSecond);
    return static_cast<float>(ticks / TicksPerSecond);
}

void Sleep(double seconds) {
    if (!(seconds > 0)) seconds = 0;
    AdvanceTo(CurrentBackend().Elapsed() + seconds);
}

}  // namespace platform
