/*
 * Parses a typed reply in one pass from left to right, keeping the whole part as a number and the
 * fraction only as its relation to a half.
 */
#include <cctype>

#include "platform/keyboard/keyboard.h"

namespace platform {

std::optional<int16_t> ParseNumberReply(const std::string& reply) {
    size_t i = 0, end = reply.size();
    while (i < end && reply[i] == ' ') ++i;
    while (end > i && reply[end - 1] == ' ') --end;
    if (i == end) return 0;
    bool negative = false;
    if (reply[i] == '+' || reply[i] == '-') negative = reply[i++] == '-';
    auto digit = [&](size_t k) {
        return k < end && std::isdigit(static_cast<unsigned char>(reply[k]));
    };
    long whole = 0;
    bool anyDigit = false;
    for (; digit(i); ++i) {
        anyDigit = true;
        whole = whole * 10 + (reply[i] - '0');
        // Stops long before a long could overflow; such a value is out of range anyway, and
        // leading zeros do no harm.
        if (whole > 100000) return std::nullopt;
    }
    // The fraction only decides the rounding: above, below or exactly a half.
    int versusHalf = -1;
    if (i < end && reply[i] == '.') {
        ++i;
        if (digit(i)) {
            anyDigit = true;
            versusHalf = reply[i] > '5' ? 1 : reply[i] < '5' ? -1 : 0;
            for (++i; digit(i); ++i)
                if (versusHalf == 0 && reply[i] != '0') versusHalf = 1;
        }
    }
    // Refuses a lone sign or point and trailing characters, while "5." and ".5" pass.
    if (!anyDigit || i != end) return std::nullopt;
    // "2.5" stays 2, "3.5" becomes 4 and "2.51" becomes 3. Rounding comes before the range check,
    // so "32767.5" is refused but "-32768.5" gives -32768.
    if (versusHalf > 0 || (versusHalf == 0 && whole % 2 == 1)) ++whole;
    long value = negative ? -whole : whole;
    if (value < -32768 || value > 32767) return std::nullopt;
    return static_cast<int16_t>(value);
}

}  // namespace platform
