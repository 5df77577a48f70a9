// Numbers as the programs write them: a sign place, and reals in seven digits.
#include "platform/numbers/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace platform {

std::string NumberText(long value) {
    std::string text(value < 0 ? 0 : 1, ' ');
    text.append(std::to_string(value));
    return text;
}

// Reals beyond this round to it: a whole number well inside `long`, which
// has 32 bits in the browser build.
constexpr long RoundLimit =
    static_cast<long>(std::min<long long>(9200000000000000000LL, std::numeric_limits<long>::max()));

long RoundHalfEven(double value) {
    // Below 2^52 in size, adding 2^52 (or taking it away) leaves no fraction
    // and rounds as nearbyint does, a half to even, without the library call
    // (the explosion's particles round 400 times a lost ball).
    constexpr double Whole = 4503599627370496.0;  // 2^52
    if (value >= 0 && value < Whole) return static_cast<long>((value + Whole) - Whole);
    if (value < 0 && value > -Whole) return static_cast<long>((value - Whole) + Whole);
    if (!std::isfinite(value)) return 0;
    if (value >= static_cast<double>(RoundLimit)) return RoundLimit;
    if (value <= -static_cast<double>(RoundLimit)) return -RoundLimit;
    return static_cast<long>(std::nearbyint(value));
}

std::string RealText(float value) {
    if (std::isnan(value)) return " NaN";
    if (std::isinf(value)) return value < 0 ? "-Inf" : " Inf";
    const char* sign = value < 0 ? "-" : " ";
    double v = std::fabs(static_cast<double>(value));
    if (v == 0) return " 0";
    // Seven significant digits, as a single holds them.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6e", v);
    std::string digits;
    digits += buffer[0];
    digits += std::string(buffer + 2, buffer + 8);
    int exponent = std::atoi(buffer + 9);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string text = sign;
    size_t point = static_cast<size_t>(exponent + 1);
    if (exponent >= -2 && exponent < 7) {
        if (exponent < 0) {
            text.push_back('.');
            text.append(static_cast<size_t>(-exponent - 1), '0');
            text.append(digits);
        } else if (digits.size() <= point) {
            text.append(digits);
            text.append(point - digits.size(), '0');
        } else {
            text.append(digits, 0, point);
            text.push_back('.');
            text.append(digits, point, std::string::npos);
        }
    } else {
        text.push_back(digits[0]);
        if (digits.size() > 1) {
            text.push_back('.');
            text.append(digits, 1, std::string::npos);
        }
        char e[16];
        std::snprintf(e, sizeof e, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent) % 100);
        text.append(e);
    }
    return text;
}

}  // namespace platform
