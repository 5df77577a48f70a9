// How far each screen pixel lies from the rack's goal: the cost of the
// cheapest way there over the ground codes, holes dear but not closed (jumps
// and springboards carry the ball over them).
#pragma once

#include <array>
#include <cstdint>

#include "solver/forbidden.h"

namespace solver {

constexpr int MapWidth = 320;
constexpr int MapHeight = 200;

struct DistanceMap {
    std::array<float, MapWidth * MapHeight> cost{};
    float At(int x, int y) const;  // outside the screen: the highest cost
    // Whether a way leads from the pixel to the goal that crosses holes only
    // in hops (of a map without margins, for a way shorter than a hole is dear).
    bool Reaches(int x, int y) const;
};

// From the current rack grid: the goal is every pixel with ground code
// `goalCode` (4 an exit, 8 the final goal). Forbidden pixels count as holes.
// With `margins`, a pixel costs up to 3 more the nearer it lies to a hole,
// and an exit pixel up to 3 the nearer it lies to the exit's rim.
DistanceMap BuildDistanceMap(int16_t goalCode, const Forbidden& forbidden = {},
                             bool margins = true);

}  // namespace solver
