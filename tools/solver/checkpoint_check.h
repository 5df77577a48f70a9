// Whether a long rack keeps its checkpoint fair: a pad across the way between
// a third and two thirds of the route, a ball lost just after it restarting
// there with the time the checkpoint keeps and able to finish, and no
// checkpoint that a springboard made of its pad turns into a trap.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/solver/solver_world.h"

namespace solver {

// A rack whose par uses this share of the bar or more needs a pad halfway.
constexpr double CheckpointShare = 0.40;
// The ball is lost this many ticks after it leaves the pad.
constexpr int LostAfterTicks = 10;
// A restart on a springboard is tried with no key and with each push held
// this long.
constexpr int RestartPushTicks = 6;
constexpr int RestartWatchTicks = 60;

// The tick after which the line last stood on a pad other than its start, or
// -1; a pad taken only before a third or after two thirds of the line does not
// count.
int HalfwayCheckpoint(int16_t rackNumber, const std::vector<std::string>& line);

// From the line's halfway checkpoint: the ball lost LostAfterTicks later
// restarts there; true when a search from the restart finishes in `wanted`
// at some width of the sweep.
bool RestartFinishes(int16_t rackNumber, const std::vector<std::string>& line, int padTick,
                     Outcome wanted);

// Every pad the line takes as its checkpoint (the start included), made a
// springboard and a lost ball restarted on it: "" when every restart can
// still finish and no push that is safe from the pad loses the ball from the
// springboard, else what goes wrong.
std::string SpringboardRestartFault(int16_t rackNumber, const std::vector<std::string>& line,
                                    Outcome wanted);

}  // namespace solver
