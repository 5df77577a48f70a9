// The high-score file of the family (name + ".HSC"): reading the table into
// the library's record and writing it back.
#pragma once

#include <array>
#include <string>

std::string HighScoreFileName();
// Loads places 1..4 into LibraryStart().table; a missing or short file ends
// the program with the platform's message.
void LoadHighScoreTable();
// Writes places 1..4, every line trimmed. Returns "" or the platform's message.
std::string SaveHighScoreTable(const std::array<std::string, 6>& names,
                               const std::array<std::string, 6>& scores);
