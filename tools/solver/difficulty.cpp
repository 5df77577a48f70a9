/*
 * Rates a solution by replaying it in the live game world. MeasureDifficulty plays the line once
 * for its share of the time bar, then plays slightly altered copies and counts those that reach
 * the wanted end. All replays use the one game state, and BarShare and Finishes go on from
 * wherever it stands, so BeginRack has to come before each of them.
 */
#include "tools/solver/difficulty.h"

#include <algorithm>
#include <numeric>

#include "game/state/game_state.h"

namespace solver {

using game::GameState;

namespace {
constexpr float FullTime = 311.0f;
}  // namespace

uint64_t PerturbationRandom::Next() {
    // splitmix64
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int PerturbationRandom::Below(int n) {
    return n > 0 ? static_cast<int>(Next() % static_cast<uint64_t>(n)) : 0;
}

std::vector<std::string> Perturbed(const std::vector<std::string>& keys,
                                   PerturbationRandom& random) {
    std::vector<std::string> line = keys;
    std::vector<size_t> pressed;
    for (size_t i = 0; i < keys.size(); ++i)
        if (!keys[i].empty()) pressed.push_back(i);
    const size_t moves = std::min(pressed.size(), static_cast<size_t>(MovedKeys));
    // A partial shuffle: each pass draws among the keys not chosen yet, so no key is picked twice.
    // With ten pressed keys the draws are Below(10), Below(9) and Below(8).
    for (size_t m = 0; m < moves; ++m) {
        // The first `m` places hold the keys already chosen.
        const size_t pick =
            m + static_cast<size_t>(random.Below(static_cast<int>(pressed.size() - m)));
        std::swap(pressed[m], pressed[pick]);
        const size_t from = pressed[m];
        // A key on tick 0 has no earlier tick and goes later; one on the last tick may go later
        // too, and the line then grows by a tick.
        const bool later = random.Below(2) == 1 || from == 0;
        const size_t to = later ? from + 1 : from - 1;
        if (to >= line.size()) line.resize(to + 1);
        std::swap(line[from], line[to]);
    }
    return line;
}

bool Finishes(const std::vector<std::string>& keys, Outcome wanted) {
    for (const std::string& key : keys) {
        StepTick(key);
        const Outcome outcome = CurrentOutcome();
        if (outcome != Outcome::Playing) return outcome == wanted;
    }
    // The time runs out in the end, so the life ends.
    for (;;) {
        StepTick("");
        const Outcome outcome = CurrentOutcome();
        if (outcome != Outcome::Playing) return outcome == wanted;
    }
}

double BarShare(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        StepTick(key);
        if (CurrentOutcome() != Outcome::Playing) break;
    }
    return static_cast<double>((FullTime - GameState().TimeLeft) / FullTime);
}

Difficulty MeasureDifficulty(int16_t rackNumber, const std::vector<std::string>& keys,
                             Outcome wanted) {
    Difficulty d;
    BeginRack(rackNumber);
    d.barShare = BarShare(keys);
    // Seeded anew in each call, so a rack's figures do not depend on the racks measured before it.
    PerturbationRandom random;
    for (int run = 0; run < PerturbedRuns; ++run) {
        const std::vector<std::string> line = Perturbed(keys, random);
        BeginRack(rackNumber);
        if (Finishes(line, wanted)) ++d.finished;
        ++d.runs;
    }
    return d;
}

}  // namespace solver
