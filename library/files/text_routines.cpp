#include "library/files/text_routines.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <limits>

namespace library {

std::string TrimBlanks(const std::string& text) {
    // Only the blank itself counts: a tab or control character is content.
    size_t end = text.find_last_not_of(' ');
    if (end == std::string::npos) return "";
    size_t begin = text.find_first_not_of(' ');
    return text.substr(begin, end - begin + 1);
}

int16_t ContainsText(const std::string& text, const std::string& part) {
    // An empty text holds nothing, not even the empty part.
    if (text.empty()) return 0;
    return text.find(part) != std::string::npos ? 1 : 0;
}

std::string TextBeforeFirst(const std::string& text, const std::string& separator) {
    if (separator.empty()) return text;
    size_t p = text.find(separator);
    if (p == std::string::npos) return text;
    return text.substr(0, p);
}

std::string TextAfterLast(const std::string& text, const std::string& separator) {
    if (separator.empty() || separator.size() > text.size()) return text;
    const size_t n = separator.size();
    const size_t lastStart = text.size() - n;  // 0-based: last place a separator can begin
    size_t last = std::string::npos;
    size_t from = 0;
    // Occurrences are counted from the left without overlapping, so "aaa"
    // split at "aa" leaves "a".
    while (from <= lastStart) {
        size_t p = text.find(separator, from);
        if (p == std::string::npos) break;
        last = p;
        from = p + n;
    }
    if (last == std::string::npos) return text;
    return text.substr(last + n);
}

void ReplaceAll(std::string& text, const std::string& find, const std::string& replacement) {
    if (find.empty()) return;
    std::string w = text;
    // Positions and the limit count from 1; the limit moves with every
    // replacement so that inserted text is never searched again.
    long position = 1;
    long limit = static_cast<long>(w.size()) - static_cast<long>(find.size()) + 1;
    bool found;
    do {
        size_t p = w.find(find, static_cast<size_t>(position - 1));
        found = p != std::string::npos;
        if (found) {
            w = w.substr(0, p) + replacement + w.substr(p + find.size());
            position = static_cast<long>(p) + 1 + static_cast<long>(replacement.size());
            limit += static_cast<long>(replacement.size()) - static_cast<long>(find.size());
        }
    } while (found && position <= limit);
    text = w;
}

std::string Capitals(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

double LeadingNumber(const std::string& text) {
    size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return 0;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
    const size_t begin = i;
    size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return 0;
    double value = 0;
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    auto [end, error] =
        std::from_chars(text.data() + begin, text.data() + i, value, std::chars_format::fixed);
    (void)end;
    const bool outOfRange = error == std::errc::result_out_of_range;
#else
    // A standard library without reals in from_chars (the browser build's):
    // strtod reads the same digits and point alike.
    errno = 0;
    value = std::strtod(text.substr(begin, i - begin).c_str(), nullptr);
    const bool outOfRange = errno == ERANGE;
#endif
    if (outOfRange) {
        // Too many digits for a double: huge when a digit before the point is
        // not zero, else a tiny fraction.
        const size_t point = text.find('.', begin);
        const size_t wholeEnd = point == std::string::npos || point > i ? i : point;
        bool huge = false;
        for (size_t k = begin; k < wholeEnd; ++k) huge = huge || text[k] != '0';
        value = huge ? std::numeric_limits<double>::infinity() : 0;
    }
    return negative ? -value : value;
}

}  // namespace library
