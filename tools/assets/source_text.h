// Reading the text sources line by line, and the one error type that carries
// a fault back to the file and line where it stands.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace assets {

struct SourceLine {
    std::string text;  // without the line end, trailing blanks removed
    int number = 0;    // counted from 1
};

struct SourceFile {
    std::string path;
    std::vector<SourceLine> lines;
};

// A fault in a source: what() reads "file:line: message".
struct SourceError : std::runtime_error {
    SourceError(const std::string& file, int line, const std::string& message);
};

[[noreturn]] void Fail(const std::string& file, int line, const std::string& message);

// Reads a text file; a missing file is a fault of the source set (line 0).
SourceFile ReadSourceFile(const std::string& path);

// True for lines that carry nothing: empty or starting with '#' after blanks.
bool IsBlankOrComment(const std::string& text);

// The text split at runs of blanks.
std::vector<std::string> SplitWords(const std::string& text);

// A whole number in decimal; false when the text is not one.
bool ParseInt(const std::string& text, int& value);

}  // namespace assets
