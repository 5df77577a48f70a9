/*
 * Picks, of the ways a search found, the one that most often still finishes after a few keys have
 * slipped by a tick.
 */
#include "tools/solver/line_choice.h"

#include "tools/solver/difficulty.h"

namespace solver {

std::vector<std::string> SteadiestLine(int16_t rackNumber, const Plan& plan, Outcome wanted) {
    if (plan.finishes.empty()) return plan.keys;
    const std::vector<std::string>* best = nullptr;
    int bestFinished = -1;
    for (const std::vector<std::string>& line : plan.finishes) {
        int finished = 0;
        // A fresh generator for each line, so every line is rated from the same random sequence.
        PerturbationRandom random;
        for (int run = 0; run < ChoiceRuns; ++run) {
            const std::vector<std::string> copy = Perturbed(line, random);
            BeginRack(rackNumber);
            if (Finishes(copy, wanted)) ++finished;
        }
        // Starting from -1 takes the first line even with no finishes, so `best` is set before its
        // size is read.
        if (finished > bestFinished || (finished == bestFinished && line.size() < best->size())) {
            best = &line;
            bestFinished = finished;
        }
    }
    return *best;
}

}  // namespace solver
