// Reading back what the editor showed and wrote: the words on a screen, and
// the cells stored in a rack file.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"

// Whether a screen's text holds the words of a message one after the other,
// however a box broke the message into lines.
inline bool ShowsWords(const std::string& screen, const std::string& text) {
    const auto joined = [](const std::string& s) {
        std::istringstream in(s);
        std::string word, words;
        while (in >> word) words += (words.empty() ? "" : " ") + word;
        return words;
    };
    return joined(screen).find(joined(text)) != std::string::npos;
}

// The cells a rack file stores after its 7-byte header; empty when absent.
inline std::vector<int16_t> RackFileCells(const std::string& path) {
    if (!testing_support::FileExistsAt(path)) return {};
    const testing_support::Bytes bytes = testing_support::ReadBytes(path);
    std::vector<int16_t> cells;
    for (size_t i = 7; i + 1 < bytes.size(); i += 2)
        cells.push_back(static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8)));
    return cells;
}
