// Reading and writing the family's high-score file, and where a score goes in
// its table.
#include "library/files/file_services.h"
#include "library/files/text_routines.h"
#include "library/settings/high_score_file.h"
#include "library/settings/high_score_lock.h"
#include "library/settings/library_start.h"
#include "platform/files/files.h"

namespace library {

std::string HighScoreFileName() {
    return LibraryStart().familyName + ".HSC";
}

// Returns 1 to 5, where 5 means the score misses the table. The loop runs through all four rows,
// so the last row that is at least as high decides, and a tie goes below the older entry. With
// 500, 300, 300 and a blank, a score of 300 gets place 4; a score of 0 ties even with blank rows
// and gets 5.
int ScorePlace(const HighScoreTable& table, int32_t score) {
    int place = 1;
    for (int i = 1; i <= 4; ++i) {
        if (static_cast<double>(score) <= LeadingNumber(table.scores[i])) place = i + 1;
    }
    return place;
}

void LoadHighScoreTable() {
    platform::TextFile file = platform::OpenTextFile(HighScoreFileName());
    HighScoreTable& table = LibraryStart().table;
    for (int place = 1; place <= 4; ++place) {
        table.names[place] = TrimBlanks(platform::ReadTextLine(file));
        table.scores[place] = TrimBlanks(platform::ReadTextLine(file));
    }
}

bool ReadHighScoreFile(HighScoreTable& table) {
    if (FileExists(HighScoreFileName()) != 1) return false;
    platform::TextFile file = platform::OpenTextFile(HighScoreFileName());
    // Rows are gathered here first, so that a file that ends early leaves the caller's table
    // untouched.
    HighScoreTable read;
    for (int place = 1; place <= 4; ++place) {
        if (platform::AtEndOfFile(file)) return false;
        read.names[place] = TrimBlanks(platform::ReadTextLine(file));
        if (platform::AtEndOfFile(file)) return false;
        read.scores[place] = TrimBlanks(platform::ReadTextLine(file));
    }
    table = read;
    return true;
}

void InsertScore(HighScoreTable& table, int place, int32_t score) {
    // Runs from the bottom up, so that each row is copied before it is overwritten; place 4 drops
    // into the spare row 5. The name at `place` stays the old one until the caller sets it.
    for (int i = 5; i > place; --i) {
        table.names[i] = table.names[i - 1];
        table.scores[i] = table.scores[i - 1];
    }
    table.scores[place] = TrimBlanks(std::to_string(score));
}

std::string SaveHighScoreEntry(const std::string& name, int32_t score,
                               const std::array<std::string, 6>& ownNames,
                               const std::array<std::string, 6>& ownScores) {
    // Lives until the return, so the read, the merge and the write all fall under one lock.
    platform::FileUpdateLock lock(HighScoreFileName());
    switch (WaitForHighScoreLock(lock)) {
        case HighScoreLockOutcome::Held:
            break;
        case HighScoreLockOutcome::GaveUp:
            return "";
        case HighScoreLockOutcome::NoLock:
            // Without the lock a merge could put back an older table over another's.
            return NoLockMessage;
    }
    HighScoreTable current;
    // With no complete file to merge into, the caller's own table is written whole; it must
    // already hold the new entry.
    if (!ReadHighScoreFile(current)) return SaveHighScoreTable(ownNames, ownScores);
    const int place = ScorePlace(current, score);
    // Better scores saved meanwhile may have filled the table.
    if (place > 4) return "";
    InsertScore(current, place, score);
    current.names[place] = name;
    return SaveHighScoreTable(current.names, current.scores);
}

// Writes name and score in turn for places 1 to 4, the order the readers expect; the spare row is
// left out.
std::string SaveHighScoreTable(const std::array<std::string, 6>& names,
                               const std::array<std::string, 6>& scores) {
    std::vector<std::string> lines;
    for (int place = 1; place <= 4; ++place) {
        lines.push_back(TrimBlanks(names[place]));
        lines.push_back(TrimBlanks(scores[place]));
    }
    return platform::WriteTextFile(HighScoreFileName(), lines);
}

}  // namespace library
