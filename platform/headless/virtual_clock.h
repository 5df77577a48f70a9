// The arithmetic of the headless clock: whole microseconds since the start, so
// that a million polls add up to exactly one second.
#pragma once

#include <cmath>
#include <cstdint>

namespace platform {

constexpr int64_t VirtualPollMicros = 1000;  // what each key poll and clock read costs
constexpr double VirtualMaxSeconds = 1e12;   // a wait beyond any run's length

inline double VirtualSeconds(int64_t micros) {
    return static_cast<double>(micros) / 1e6;
}

// ceil(v) for |v| < 2^63 without a library call.
inline int64_t CeilToInt64(double v) {
    const int64_t whole = static_cast<int64_t>(v);
    return static_cast<double>(whole) < v ? whole + 1 : whole;
}

// Moves the clock on to t seconds (never back); a target a hair above a whole
// microsecond counts as reached there.
inline void VirtualWaitUntil(int64_t& micros, double t) {
    if (!std::isfinite(t) || t <= 0) return;  // the clock never stands below 0
    if (t > VirtualMaxSeconds) t = VirtualMaxSeconds;
    const int64_t target = CeilToInt64(t * 1e6 - 1e-3);
    if (target > micros) micros = target;
}

}  // namespace platform
