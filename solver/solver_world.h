// The game run in-process for the solver: the platform started headless, the
// game's assets, one rack at the start of a life, single ticks with a chosen
// key (the rules alone, or as a real run plays them), and snapshots of what a
// tick can change.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/state/game_state.h"

namespace solver {

// The key read in a tick when the plan presses nothing: the game and its
// message boxes ignore it, so a script can keep the keyboard buffer full and
// every key of a plan lands in its own tick.
inline const std::string FillerKey = "q";

// Starts the headless platform in `playDir` (ground.dat, the image sets and the
// racks), with the random numbers seeded by `seed` as --seed does.
void StartWorld(const std::string& playDir, double seed);

// Rack n loaded fresh at the start of its first life as a real run begins it
// (the ball drawn; the start tune when SetSound chose sound), with the
// counters a game has when it reaches rack n through the go-to-rack key from
// rack 1. Returns "" or the message naming the rack file's fault.
std::string BeginRack(int16_t rackNumber);

// The same for a grid the caller already put in RackGrid(), in a run the
// caller started with the game's assets loaded (the editor's route check):
// the world's own records start afresh and the grid is not read from a file.
// The rack must have a start block.
void JoinRunningWorld();
void BeginHeldRack(int16_t rackNumber);

// Everything a tick can change: the run's state, the rack grid and the random
// generator. States that never changed the grid share one copy of it, so a
// snapshot costs a few dozen bytes.
struct Snapshot {
    game::GameStateRecord game;
    std::shared_ptr<const game::RackGridRecord> grid;
    uint64_t random = 0;
};
void Save(Snapshot& snapshot);
void Restore(const Snapshot& snapshot);  // of a snapshot that Save filled

// One tick of the rules with `key` ("" for none), as the search plays it:
// nothing is drawn, nothing sounds and there is no pause (none of them
// changes what a tick decides), and the key goes straight to the tick. A
// message box the tick opens (the final goal) is answered at once.
void StepTick(const std::string& key);
// The same tick as a real run plays it: the key read from the keyboard, the
// playfield drawn, sound as SetSound chose, the pause, so the virtual clock
// moves exactly as it does there. A line of these starts from BeginRack. A
// message box would wait for ever: not for the tick that reaches the goal.
void PlainTick(const std::string& key);

// What a tick left behind.
enum class Outcome { Playing, Completed, Won, Lost };
Outcome CurrentOutcome();

// Seconds of virtual time, as the real run counts them.
double Now();

// Sound on or off from the next BeginRack on, with the speaker as a fresh run
// has it: the rolling ticks of a game with sound hold the game up a little at
// each pixel.
void SetSound(bool on);

}  // namespace solver
