// How close a solution's line comes to something the rack wants avoided: the
// nearest the ball's reference point gets, tick by tick, to a pixel of given
// ground codes or blocks.
#pragma once

#include <string>
#include <vector>

#include "solver/forbidden.h"

namespace solver {

// From the state BeginRack left: plays the keys and returns the smallest
// distance in pixels (the larger of across and down) between the ball and a
// pixel that `things` names; -1 when the rack holds no such pixel.
int NearestApproach(const std::vector<std::string>& keys, const Forbidden& things);

}  // namespace solver
