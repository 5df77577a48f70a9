/*
 * Reads and checks the two shipped texts, the instructions and the first high-score table, and
 * joins lines with CR LF for writing. Both readers take numbered lines from ReadSourceFile and
 * stop at the first fault through Fail, so a returned list has passed all their checks. WAIT lines
 * stay in the instructions, since whoever shows them needs the page ends.
 */
#include "tools/assets/texts.h"

#include <algorithm>
#include <cctype>

#include "tools/assets/source_text.h"

namespace assets {

namespace {
// "{N}" puts character N into the line, so that a page can show the glyph
// set's block icons, which have no key of their own. Codes 10 and 13 would
// split the line when the viewer reads it back.
std::string ExpandIcons(const std::string& path, const SourceLine& line) {
    std::string text;
    for (size_t i = 0; i < line.text.size(); ++i) {
        if (line.text[i] != '{') {
            text += line.text[i];
            continue;
        }
        size_t close = line.text.find('}', i);
        std::string digits =
            close == std::string::npos ? "" : line.text.substr(i + 1, close - i - 1);
        // Two digits at most keep stoi from overflowing. An unclosed brace, "{}" and "{123}" all
        // leave code at 0, which the range check below refuses.
        bool number = !digits.empty() && digits.size() <= 2 &&
                      std::all_of(digits.begin(), digits.end(),
                                  [](unsigned char c) { return std::isdigit(c); });
        int code = number ? std::stoi(digits) : 0;
        if (code < 1 || code > 31 || code == 10 || code == 13)
            Fail(path, line.number,
                 "'{' starts an icon: {N} with N a character code from 1 to 31, "
                 "not 10 or 13");
        text += static_cast<char>(code);
        // The loop's own step then moves past the brace: in "AB{7}C" i goes from 2 to 4, and
        // reading continues at C.
        i = close;
    }
    return text;
}

// Upper and lower case both count, but the whole line must match: a blank before the word makes it
// ordinary text.
bool IsPageEnd(const std::string& line) {
    std::string upper = line;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper == "WAIT";
}
}  // namespace

std::vector<std::string> ReadInstructions(const std::string& path) {
    SourceFile file = ReadSourceFile(path);
    std::vector<std::string> lines;
    int rows = 0;
    int pageStart = 1;
    for (const SourceLine& line : file.lines) {
        if (IsPageEnd(line.text)) {
            // The page end takes up no row, and the next page starts on the line after it.
            rows = 0;
            pageStart = line.number + 1;
            lines.push_back(line.text);
            continue;
        }
        // This check runs before the icons are expanded, because they put in codes below 32 that
        // it would refuse.
        for (char c : line.text)
            if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126)
                Fail(path, line.number, "only printable ASCII characters have glyphs");
        std::string text = ExpandIcons(path, line);
        // The width is measured after expansion, so "{7}" counts as one column and not three.
        if (static_cast<int>(text.size()) > InstructionColumns)
            Fail(path, line.number,
                 "the line has " + std::to_string(text.size()) + " characters; at most " +
                     std::to_string(InstructionColumns) + " fit the screen");
        if (++rows > InstructionRows)
            Fail(path, line.number,
                 "the page that starts at line " + std::to_string(pageStart) + " has more than " +
                     std::to_string(InstructionRows) + " rows; end it with WAIT");
        lines.push_back(text);
    }
    if (lines.empty()) Fail(path, 0, "the instructions are empty");
    return lines;
}

std::vector<std::string> ReadHighScores(const std::string& path) {
    SourceFile file = ReadSourceFile(path);
    std::vector<std::string> lines;
    std::vector<int> numbers;
    long previous = 0;
    for (const SourceLine& line : file.lines) {
        // The '#' must be the very first character. A blank line is not skipped: it counts as a
        // name or a score.
        if (!line.text.empty() && line.text[0] == '#') continue;
        if (lines.size() == 8) Fail(path, line.number, "the table holds four places, eight lines");
        lines.push_back(line.text);
        numbers.push_back(line.number);
        // An odd count means a name was just read, so the checks wait for its score on the next
        // line.
        if (lines.size() % 2 == 1) continue;
        const std::string& name = lines[lines.size() - 2];
        const std::string& score = line.text;
        int value = 0;
        if (!ParseInt(score, value) || value < 0)
            Fail(path, line.number, "a score is a whole number of 0 or more");
        // A name of 12 characters with a score of 7 digits just fits.
        if (name.size() + score.size() > 19)
            Fail(path, line.number, "a name and its score take at most 19 characters");
        for (char c : name)
            if (c < 32 || c > 126 || std::islower(static_cast<unsigned char>(c)))
                Fail(path, numbers[numbers.size() - 2],
                     "names are written in capitals and printable characters");
        // The first place has nothing to compare with. Equal scores are allowed.
        if (lines.size() > 2 && value > previous)
            Fail(path, line.number, "places are listed best first");
        previous = value;
    }
    if (lines.size() != 8) Fail(path, 0, "the table holds four places, eight lines");
    return lines;
}

std::string CrLfText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

}  // namespace assets
