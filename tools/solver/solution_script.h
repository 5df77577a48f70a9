// The input script of a rack's solution: from the game's first screen to the
// rack (through the go-to-rack key) and then the plan's keys, one a tick.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace solver {

struct SolutionRequest {
    int16_t rackNumber = 1;
    std::string title;
    bool finalRack = false;  // the plan ends on the final goal, not an exit
    double seed = 1;
    std::vector<std::string> keys;   // the key of each tick, "" for none
    std::vector<double> tickStarts;  // virtual seconds at which each tick begins
};

// The name of the shot the script of the final rack takes while the winning
// message shows.
inline const char* WinningShot = "won.txt";

// The script text. Every tick of the plan reads a key of its own (the filler
// where the plan presses nothing), handed over in small batches well before
// they are needed, so the plan plays the same whatever the exact moment the
// rack begins.
std::string SolutionScript(const SolutionRequest& request);

}  // namespace solver
