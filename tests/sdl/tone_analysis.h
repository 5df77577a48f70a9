// Measures rendered speaker samples: the strength of one frequency and the
// pitch counted from zero crossings.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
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

// The stretches [from, to) whose loudness (root mean square over half a
// millisecond at 48 kHz) stays above the threshold.
inline std::vector<std::pair<size_t, size_t>> LoudStretches(const std::vector<float>& s,
                                                            double threshold) {
    const size_t half = 12;
    std::vector<std::pair<size_t, size_t>> stretches;
    double sum = 0;
    bool loud = false;
    size_t start = 0;
    for (size_t i = 0; i < s.size() + half; ++i) {
        if (i < s.size()) sum += double{s[i]} * s[i];
        if (i >= 2 * half + 1 && i - 2 * half - 1 < s.size())
            sum -= double{s[i - 2 * half - 1]} * s[i - 2 * half - 1];
        if (i < half) continue;
        size_t centre = i - half;
        bool now = std::sqrt(std::max(0.0, sum) / (2 * half + 1)) > threshold;
        if (now && !loud) start = centre;
        if (!now && loud) stretches.emplace_back(start, centre);
        loud = now;
    }
    if (loud) stretches.emplace_back(start, s.size());
    return stretches;
}

}  // namespace tone_analysis
