// Library start-up (family name, version, seeding, speed calibration, the
// high-score load) and the title screen with the high-score table.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

struct HighScoreTable {
    std::array<std::string, 6> names;   // places 1..4, spare place 5 (index 0 unused)
    std::array<std::string, 6> scores;  // decimal text; "", " " and "0" count as 0
};

struct LibraryStartRecord {
    std::string familyName;
    float version = 0;
    HighScoreTable table;
};

LibraryStartRecord& LibraryStart();
void ResetLibraryStart();  // for tests

void InitLibrary(const std::string& familyName, float version, int16_t& calibrationCount,
                 int16_t loadTable);
// The count of clock-reading passes in one second turned into the calibration count.
int16_t CalibrationFromPasses(long passes);
// Where a score goes in the table: 1..4, or 5 when it does not enter.
int ScorePlace(const HighScoreTable& table, int32_t score);

void TitleScreen(int32_t& score, int16_t frameCharacter, std::span<const int16_t> imageSet);
