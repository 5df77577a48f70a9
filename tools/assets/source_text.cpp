/*
 * Reads a text source into numbered lines and offers the small parsing steps its readers share.
 * Faults leave through Fail as a SourceError, so a reader never goes on after reporting one.
 */
#include "tools/assets/source_text.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace assets {

namespace {
std::string Where(const std::string& file, int line) {
    return line > 0 ? file + ":" + std::to_string(line) : file;
}
}  // namespace

SourceError::SourceError(const std::string& file, int line, const std::string& message)
    : std::runtime_error(Where(file, line) + ": " + message) {}

void Fail(const std::string& file, int line, const std::string& message) {
    throw SourceError(file, line, message);
}

SourceFile ReadSourceFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail(path, 0, "cannot open the file");
    SourceFile file{path, {}};
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        // Binary mode leaves the '\r' of a CR LF line end in the text, so it is removed here along
        // with trailing blanks.
        while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
            text.pop_back();
        file.lines.push_back({text, number});
    }
    return file;
}

bool IsBlankOrComment(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos || text[first] == '#';
}

std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

bool ParseInt(const std::string& text, int& value) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Both tests are needed: "12x" stops short of the end, and a number too big for int sets ec.
    // For "12x" value has already become 12, so use it only on true.
    return ec == std::errc() && ptr == end;
}

}  // namespace assets
