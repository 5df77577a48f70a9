// How hard a rack's solution is to play: the share of the time bar its line
// uses, and its tolerance, the share of slightly spoilt copies of the line
// (a few keys pressed a tick early or late) that still finish the rack.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "solver/solver_world.h"

namespace solver {

constexpr int PerturbedRuns = 100;
constexpr int MovedKeys = 3;
constexpr uint64_t PerturbationSeed = 1;

struct Difficulty {
    double barShare = 0;  // 0..1
    int finished = 0;     // of `runs` perturbed lines
    int runs = 0;
    double Tolerance() const { return runs > 0 ? static_cast<double>(finished) / runs : 0; }
};

// A small generator of our own, so that the perturbations are the same
// wherever the tools are built.
struct PerturbationRandom {
    uint64_t state = PerturbationSeed;
    uint64_t Next();
    int Below(int n);  // 0..n-1
};

// The line with `MovedKeys` of its pressed keys each moved one tick earlier or
// later (trading places with whatever that tick held).
std::vector<std::string> Perturbed(const std::vector<std::string>& keys,
                                   PerturbationRandom& random);

// From the state BeginRack left: plays the keys, then lets the ball roll on
// without a key until the life ends; true when it ends in `wanted`.
bool Finishes(const std::vector<std::string>& keys, Outcome wanted);

// From the state BeginRack left: the share of the time bar gone when the
// line's last tick has played.
double BarShare(const std::vector<std::string>& keys);

// Both figures for rack n (BeginRack is called for every run).
Difficulty MeasureDifficulty(int16_t rackNumber, const std::vector<std::string>& keys,
                             Outcome wanted);

}  // namespace solver
