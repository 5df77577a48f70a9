// The shipped text files: the instructions, paged for the glyph grid, and
// the initial high-score table; both written with CR LF line ends.
#pragma once

#include <string>
#include <vector>

namespace assets {

constexpr int InstructionColumns = 39;  // 319 / 8 glyph columns
constexpr int InstructionRows = 25;     // rows 0 .. 199 / 8

// The lines of the instructions, each "{N}" turned into the icon character N;
// faults: a line too wide, a page too long, a character outside printable
// ASCII, a "{" that starts no icon.
std::vector<std::string> ReadInstructions(const std::string& path);

// Eight lines: name and score of places 1 to 4, best first. Comment lines
// starting with '#' are left out.
std::vector<std::string> ReadHighScores(const std::string& path);

std::string CrLfText(const std::vector<std::string>& lines);

}  // namespace assets
