// The search for a rack's solution: a beam of game states, each tick grown
// by every key the player may press, kept by how near the ball is to the goal.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/solver/forbidden.h"
#include "tools/solver/solver_world.h"

namespace solver {

// The keys a player presses: the eight pushes and the two stocks ("" for
// none).
const std::vector<std::string>& PlayerKeys();

struct SearchOptions {
    int beamWidth = 400;
    int maxTicks = 778;  // a fresh life lasts 311 / 0.4 ticks
    // The keys tried in every tick, in this order; a key that spends a stock
    // is tried only where the stock would convert a pad.
    std::vector<std::string> keys = PlayerKeys();
    bool showProgress = true;  // a line on standard error every 50 ticks
    Forbidden forbidden;       // ground and blocks the search may not enter
    // After the first way is found, the search goes on this many ticks and
    // keeps up to maxFinishes ways that end alike, for a choice among them.
    int finishWindow = 0;
    size_t maxFinishes = 64;
    // Ticks from one key to the next at the least: 2 lets a key follow a
    // tick that pressed nothing, the pace of a player's hand.
    int keyGap = 1;
};

struct Plan {
    bool solved = false;
    Outcome outcome = Outcome::Playing;
    std::vector<std::string> keys;                   // the key read in each tick, "" for none
    uint64_t ticksSimulated = 0;                     // every tick the search played, tried or kept
    std::vector<std::vector<std::string>> finishes;  // with a finish window
};

// Searches from the state BeginRack left; the plan ends with the tick in which
// the ball reaches an exit or the final goal (the first such way found).
Plan SearchRack(const SearchOptions& options);

// Plays the plan from the state BeginRack left and returns its outcome.
Outcome PlayPlan(const std::vector<std::string>& keys);
// Plays the plan from the state BeginRack left as a real run would, all but
// its last tick, and returns the virtual time at which each tick begins,
// counted from the first.
std::vector<double> TickStarts(const std::vector<std::string>& keys);

}  // namespace solver
