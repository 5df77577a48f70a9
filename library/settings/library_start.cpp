#include "library/settings/library_start.h"

#include <algorithm>
#include <cmath>

#include "library/settings/high_score_file.h"
#include "platform/clock/clock.h"
#include "platform/numbers/numbers.h"
#include "platform/random/random.h"
#include "platform/recording/recording.h"

namespace library {

LibraryStartRecord& LibraryStart() {
    static LibraryStartRecord record;
    return record;
}

void ResetLibraryStart() {
    LibraryStart() = LibraryStartRecord{};
}

int16_t CalibrationFromPasses(long passes) {
    // The pass counter is 16 bits wide; a fast machine holds it at its top
    // instead of letting it wrap into a negative count.
    long held = std::clamp(passes, 0L, 32767L);
    return static_cast<int16_t>(platform::RoundHalfEven(static_cast<double>(held) / 100.0));
}

namespace {

long WholeSeconds(float seconds) {
    return static_cast<long>(std::floor(seconds));
}

// Passes of a clock-reading loop through one whole second, counted from the
// start of the next second so that the measure covers a full second.
long CountClockPasses() {
    long start = WholeSeconds(platform::Timer());
    long kept = start;
    while (kept == start) kept = WholeSeconds(platform::Timer());
    int16_t counter = 0;
    long now = kept;
    while (now == kept) {
        if (counter < 32767) ++counter;
        now = WholeSeconds(platform::Timer());
    }
    return counter;
}

}  // namespace

void InitLibrary(const std::string& familyName, float version, int16_t& calibrationCount,
                 int16_t loadTable) {
    LibraryStartRecord& start = LibraryStart();
    start.familyName = familyName;
    start.version = version;
    platform::Randomize(platform::Timer());
    // The machine's speed decides the pace; a replay keeps to the recorded one.
    calibrationCount =
        platform::KeptForReplay("calibration", CalibrationFromPasses(CountClockPasses()));
    if (loadTable == 1) LoadHighScoreTable();
}

}  // namespace library
