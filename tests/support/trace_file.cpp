/*
 * Turns trace text into records, one for each line, by reading fields separated by white space.
 * ReadTrace hands every line to ParseTraceLine and gives up with an exception at the first one
 * refused, so no partial list is returned.
 */
#include "support/trace_file.h"

#include <sstream>
#include <stdexcept>

#include "support/test_support.h"

namespace testing_support {

bool ParseTraceLine(const std::string& text, TraceLine& line) {
    std::istringstream in(text);
    // Filled aside and copied only on success: a refused line leaves the caller's record as it
    // was.
    TraceLine t;
    in >> t.tick >> t.rack >> t.key >> t.x >> t.y >> t.vx >> t.vy >> t.ground >> t.timeLeft >>
        t.score >> t.lives;
    if (!in) return false;
    std::string more;
    if (in >> more) return false;
    line = t;
    return true;
}

std::vector<TraceLine> ReadTrace(const std::string& path) {
    std::vector<TraceLine> lines;
    int number = 0;
    for (const std::string& text : ReadLines(path)) {
        ++number;
        TraceLine t;
        if (!ParseTraceLine(text, t))
            throw std::runtime_error(path + " line " + std::to_string(number) +
                                     " is no trace line: " + text);
        lines.push_back(t);
    }
    return lines;
}

}  // namespace testing_support
