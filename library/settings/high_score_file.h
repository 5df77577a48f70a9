// The high-score file of the family (name + ".HSC"): reading the table into
// the library's record and writing it back.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace library {

struct HighScoreTable;

std::string HighScoreFileName();
// Where a score goes in the table: 1..4, or 5 when it does not enter.
int ScorePlace(const HighScoreTable& table, int32_t score);
// Loads places 1..4 into LibraryStart().table; a missing or short file ends
// the program with the platform's message.
void LoadHighScoreTable();
// Writes places 1..4, every line trimmed. Returns "" or the platform's message.
std::string SaveHighScoreTable(const std::array<std::string, 6>& names,
                               const std::array<std::string, 6>& scores);

// Reads places 1..4 of the file as it stands now; false, leaving `table` as it
// was, when the file is missing or holds fewer than eight lines.
bool ReadHighScoreFile(HighScoreTable& table);
// Moves the entries from `place` on one place down (place 4 falls into the
// spare place 5) and puts the score there.
void InsertScore(HighScoreTable& table, int place, int32_t score);
// Saves one new entry. Other games in the same folder may have saved theirs
// since this one loaded the table, so the file is read again, the entry put in
// its place among what the file holds now and the file written back, all under
// the folder's update lock, waited for as long as another program holds it
// (the player may give up: nothing is written then). When the file cannot be
// read the table this run holds (`ownNames`, `ownScores`, the entry in it) is
// written instead. Returns "" or the message of the failure (a folder that
// gives no lock is one: nothing is written).
std::string SaveHighScoreEntry(const std::string& name, int32_t score,
                               const std::array<std::string, 6>& ownNames,
                               const std::array<std::string, 6>& ownScores);

}  // namespace library
