// Measures rendered speaker samples: the strength of one frequency and the
// pitch counted from zero crossings.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace tone_analysis {

// Power of one frequency in samples [from, to), by the Goertzel recurrence,
// divided by the squared length so that regions of any length compare.
inline double PowerAt(const std::vector<float>& s, size_t from, size_t to, double frequency,
                      int rate) {
    double coefficient = 2 * std::cos(2 * 3.14159265358979323846 * frequency / rate);
    double previous = 0, before = 0;
    for (size_t i = from; i < to; ++i) {
        double current = s[i] + coefficient * previous - before;
        before = previous;
        previous = current;
    }
    double power = previous * previous + before * before - coefficient * previous * before;
    double n = static_cast<double>(to - from);
    return power / (n * n);
}

inline double ZeroCrossingFrequency(const std::vector<float>& s, size_t from, size_t to, int rate) {
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
    return crossings / 2.0 / ((to - from) / static_cast<double>(rate));
}

inline double Peak(const std::vector<float>& s, size_t from, size_t to) {
    double peak = 0;
    for (size_t i = from; i < to && i < s.size(); ++i)
        peak = std::max(peak, std::fabs(double{s[i]}));
    return peak;
}

}  // namespace tone_analysis
