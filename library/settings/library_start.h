// Library start-up: the family name and version, the seeding of the random
// numbers, the speed calibration and the high-score table the start loads.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace library {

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

}  // namespace library
