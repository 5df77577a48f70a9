#include "library/files/text_routines.h"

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
