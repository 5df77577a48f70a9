#include "library/screen/dialog_layout.h"

#include <algorithm>

#include "library/files/text_routines.h"

namespace library {

namespace {

int16_t MakeEven(int w) {
    return static_cast<int16_t>(2 * ((w + 1) / 2));
}

// The pieces between the bars of `text`, with a blank appended first: the
// piece after the last bar ends before that blank. Empty pieces are dropped.
std::vector<std::string> BarPieces(const std::string& text, size_t limit) {
    const std::string padded = text + " ";
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t i = 0; i < padded.size() && pieces.size() < limit; ++i) {
        if (padded[i] != '|' && i + 1 != padded.size()) continue;
        if (i > start) pieces.push_back(padded.substr(start, i - start));
        start = i + 1;
    }
    return pieces;
}

std::vector<std::string> WrappedLines(const std::string& message, int16_t width) {
    std::vector<std::string> lines;
    const long limit = width - 2;
    // Positions count from 1, as the measure of the width does.
    long start = 1, lastSpace = 1;
    const long length = static_cast<long>(message.size());
    auto text = [&](long from, long count) {
        return message.substr(static_cast<size_t>(from - 1), static_cast<size_t>(count));
    };
    for (long i = 1; i <= length && lines.size() < DialogMaxLines; ++i) {
        if (i - start > limit) {
            std::string line;
            if (lastSpace <= start) {
                // A word longer than the line is cut where the line ends.
                line = text(start, limit);
                start += limit;
            } else {
                line = text(start, lastSpace - start);
                start = lastSpace + 1;
            }
            line = TrimBlanks(line);
            if (!line.empty()) lines.push_back(line);
        } else if (message[static_cast<size_t>(i - 1)] == ' ') {
            lastSpace = i;
        }
    }
    if (lines.size() < DialogMaxLines)
        lines.push_back(start <= length ? TrimBlanks(text(start, length - start + 1)) : "");
    return lines;
}

}  // namespace

int16_t DialogMessageWidth(const std::string& message) {
    const bool bars = ContainsText(message, "|");
    const char separator = bars ? '|' : ' ';
    const long length = static_cast<long>(message.size());
    long width = 30;
    long last = 1;
    // Between bars the last piece is measured too, as if a bar followed it, so
    // that it never runs out of the box; a last word is wrapped instead.
    for (long i = 1; i <= length + (bars ? 1 : 0); ++i) {
        if (i <= length && message[static_cast<size_t>(i - 1)] != separator) continue;
        width = std::max(width, i - last + 2);
        last = i;
    }
    return MakeEven(static_cast<int>(std::min<long>(width, 32766)));
}

std::vector<std::string> DialogLines(const std::string& message, int16_t width) {
    if (!ContainsText(message, "|")) return WrappedLines(message, width);
    std::vector<std::string> lines = BarPieces(message, DialogMaxLines);
    for (std::string& line : lines) line = TrimBlanks(line);
    return lines;
}

DialogButtonRow DialogButtons(const std::string& buttons) {
    DialogButtonRow row;
    if (buttons.empty()) return row;
    if (!ContainsText(buttons, "|")) {
        row.labels.push_back(buttons);
        row.width = static_cast<int16_t>(std::min<size_t>(buttons.size() + 2, 32767));
        return row;
    }
    // Each label takes its length and 4 columns of gap; the row may be 50
    // columns wide, so the label that passes that is dropped again.
    long total = 0;
    for (const std::string& label : BarPieces(buttons, std::string::npos)) {
        row.labels.push_back(label);
        total += static_cast<long>(label.size()) + 4;
        if (row.labels.size() >= DialogMaxButtons || total > 52) break;
    }
    total -= 2;
    if (total > 50) {
        total -= static_cast<long>(row.labels.back().size()) + 4;
        row.labels.pop_back();
    }
    row.width = static_cast<int16_t>(total);
    return row;
}

}  // namespace library
