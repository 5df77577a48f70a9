// Reading back the game's --trace file: one line a tick,
// "tick rack key x y vx vy ground timeleft score lives".
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct TraceLine {
    long tick = 0;
    int rack = 0;
    std::string key;  // as named in script key lines ("Space", "Ctrl+G"), "-" for none
    float x = 0, y = 0, vx = 0, vy = 0;
    int ground = 0;
    float timeLeft = 0;
    long score = 0;
    int lives = 0;
};

// Every line of the file; empty when there is none. A line that is not a
// trace line throws std::runtime_error naming it, so a change of the format
// fails the test that reads it rather than hiding ticks.
std::vector<TraceLine> ReadTrace(const std::string& path);
// One line; false when it does not hold exactly the eleven fields.
bool ParseTraceLine(const std::string& text, TraceLine& line);

}  // namespace testing_support
