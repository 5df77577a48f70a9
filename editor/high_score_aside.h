// Keeping the high-score file out of sight of the start-up options (so they
// never offer to reset it) and bringing it back on every way out.
#pragma once

#include <string>

inline const std::string HighScoreFile = "TUMBIX.HSC";
inline const std::string HighScoreAsideFile = "TUMBIX.OHS";

// Moves TUMBIX.HSC to TUMBIX.OHS for its lifetime and back when it ends, also
// when the program ends inside. A file left aside by an interrupted start is
// first brought back; when both files exist nothing is moved.
struct HighScoreAside {
    HighScoreAside();
    ~HighScoreAside();
    HighScoreAside(const HighScoreAside&) = delete;
    HighScoreAside& operator=(const HighScoreAside&) = delete;

    // Moves the file back now; a failure ends the program with its message.
    void Restore();

    bool moved = false;
};
