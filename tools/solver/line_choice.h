// The choice among the ways a search found: the line a player can best
// repeat. A line that only just finishes (grazing a hole or the exit's rim)
// measures the search, not the rack.
#pragma once

#include <string>
#include <vector>

#include "solver/beam_search.h"

namespace solver {

// How many ticks a search goes on after its first way, and how many
// perturbed copies rate each way found.
constexpr int ChoiceWindowTicks = 15;
constexpr int ChoiceRuns = 25;

// Of the plan's ways (its first way when it kept no others), the one whose
// perturbed copies finish most often; of equals, the shortest, then the first.
std::vector<std::string> SteadiestLine(int16_t rackNumber, const Plan& plan, Outcome wanted);

}  // namespace solver
