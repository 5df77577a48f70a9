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
    int beam = 0;                   // the beam width that found the plan
    std::vector<std::string> keys;  // the key of each tick, "" for none
    // Seconds from the first tick at which each tick begins, as a run plays
    // the plan with sound off and with sound on.
    std::vector<double> quietStarts;
    std::vector<double> soundStarts;
};

// The script text, or "" when the ticks of the two timings drift too far
// apart for one script to feed both. Every tick of the plan reads a key of its
// own (the filler where the plan presses nothing), handed over in small
// batches well before they are needed, so the plan plays the same whatever
// the exact moment the rack begins and whether the game has sound. The script
// ends while the box of the completed rack (or the winning message) shows.
std::string SolutionScript(const SolutionRequest& request);

// What a script says of its plan: the seed and beam it was made with and the
// key of each tick. `valid` is false for a script without a plan.
struct ScriptPlan {
    bool valid = false;
    double seed = 1;
    int beam = 0;
    std::vector<std::string> keys;
};
ScriptPlan ReadSolutionScript(const std::string& text);

}  // namespace solver
