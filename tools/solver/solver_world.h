// The game run in-process for the solver: the platform started headless, the
// game's tables, one rack at the start of a life, single ticks with a chosen
// key, and snapshots of everything a tick can change.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/game_state.h"

namespace solver {

// The key read in a tick when the plan presses nothing: the game and its
// message boxes ignore it, so a script can keep the keyboard buffer full and
// every key of a plan lands in its own tick.
inline const std::string FillerKey = "q";

// Starts the headless platform in `playDir` (ground.dat, the image sets and the
// racks), with the random numbers seeded by `seed` as --seed does.
void StartWorld(const std::string& playDir, double seed);

// Rack n loaded fresh at the start of its first life, with the counters a game
// has when it reaches rack n through the go-to-rack key from rack 1. Returns
// "" or the message naming the rack file's fault.
std::string BeginRack(int16_t rackNumber);

// What a tick can change: the game record from its counters up to the rack
// grid (the load-once tables and image sets after it stay out), the tick count
// and the random numbers' state.
constexpr size_t RunStateBegin = offsetof(GameStateRecord, Score);
constexpr size_t RunStateEnd = offsetof(GameStateRecord, GroundTable);
struct Snapshot {
    std::array<std::byte, RunStateEnd - RunStateBegin> run{};
    uint32_t tickCount = 0;
    uint64_t random = 0;
};
void Save(Snapshot& snapshot);
void Restore(const Snapshot& snapshot);

// One tick of the game that reads `key` ("" for none). A message box the
// tick opens (the final goal) is answered at once.
void StepTick(const std::string& key);
// The same tick as a real run plays it, with nothing else polling the
// keyboard, so the virtual clock moves exactly as it does there. A message box
// would wait for ever: not for the tick that reaches the goal.
void PlainTick(const std::string& key);

// What a tick left behind.
enum class Outcome { Playing, Completed, Won, Lost };
Outcome CurrentOutcome();

// Seconds of virtual time, as the real run counts them.
double Now();

// Sound on or off from here on, with the speaker as a fresh run has it: the
// rolling ticks of a game with sound hold the game up a little at each pixel.
void SetSound(bool on);

}  // namespace solver
