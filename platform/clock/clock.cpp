// The time of day as the PC timer gives it, and waits.
#include "platform/clock/clock.h"

#include <cmath>

#include "platform/core_state.h"
#include "platform/look_due.h"
#include "platform/speaker/music.h"

namespace platform {

namespace {

// floor(v) exactly, without a library call where a whole number can hold it.
double FloorExact(double v) {
    if (!(v > -1e15 && v < 1e15)) return std::floor(v);
    const double whole = static_cast<double>(static_cast<int64_t>(v));
    if (whole == v) return v;  // keeps the sign of a zero, as floor does
    return whole > v ? whole - 1 : whole;
}

float TimeOfDay(double start, Micros elapsed) {
    double now = start + SecondsFromMicros(elapsed);
    // The remainder of a value already within a day is that value.
    if (!(now >= 0 && now < 86400.0)) now = std::fmod(now, 86400.0);
    double ticks = FloorExact(now * TicksPerSecond);
    return static_cast<float>(ticks / TicksPerSecond);
}

}  // namespace

float Timer() {
    Backend& backend = CurrentBackend();
    PollRecord& poll = PollState();
    poll.now = backend.OnClockRead();
    if (LookIsDue()) AfterBackendStep();
    return TimeOfDay(poll.timeOfDayAtStart, poll.now);
}

void Sleep(double seconds) {
    Backend& backend = CurrentBackend();
    const Micros until = AddMicros(backend.ElapsedMicros(), MicrosFromSeconds(seconds));
    PollRecord& poll = PollState();
    // Nothing due now and no deadline on the way, the common case of a
    // tick's pause: one wait, as AdvanceTo would make it.
    if (!LookIsDue() && until <= poll.nextStop) {
        poll.now = backend.WaitUntil(until);
        if (LookIsDue()) AfterBackendStep();
        return;
    }
    AdvanceTo(until);
}

}  // namespace platform
