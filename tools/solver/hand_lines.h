// Lines as a player's hands play them: a key at most every second tick; the
// same line played with other seeds (bumpers and gems draw other numbers);
// and only the stocks that the campaign has taught by the rack.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/solver/solver_world.h"

namespace solver {

// A hand's pace: a tick with a key is followed by one with none.
constexpr int HandKeyGap = 2;
// A hand's line may take this much longer than the rack's par.
constexpr double HandShareOfPar = 1.15;
constexpr int SeedRuns = 100;
constexpr int SeedsWanted = 95;

// From the state BeginRack left for rack n: the quickest way at a hand's pace
// that any width of the sweep finds; empty when none is found.
std::vector<std::string> HandLine(int16_t rackNumber, Outcome wanted);

// True when no tick presses a key right after a tick that pressed one.
bool AtHandPace(const std::vector<std::string>& keys);

// Of the seeds 1..SeedRuns, how many let the line finish rack n in `wanted`.
// The seed the world was started with is set again afterwards.
int SeedsFinishing(int16_t rackNumber, const std::vector<std::string>& keys, Outcome wanted,
                   double worldSeed);

// The stock keys the line presses that the campaign has not taught by the
// rack: Space from the first rack whose idea is the springboard, x from the
// first whose idea is the booster. ("" when it uses none it should not.)
struct TaughtFrom {
    int stockA = 0, stockB = 0;  // the first rack that teaches each, 0 for none
};
std::string UntaughtKeys(const std::vector<std::string>& keys, int rackNumber,
                         const TaughtFrom& taught);

}  // namespace solver
