/*
 * Measures how near a played line brings the ball to the pixels that a Forbidden names. A distance
 * for every screen pixel is worked out once, before the first tick, and each tick then needs only
 * a lookup at the ball's position. The map is not renewed during play, so it describes the rack as
 * it stood when the call began.
 */
#include "tools/solver/line_reach.h"

#include <algorithm>
#include <deque>

#include "game/rules/ball_position.h"
#include "game/rules/ground_table.h"
#include "game/rules/rack_grid.h"
#include "solver/distance_map.h"
#include "solver/solver_world.h"

namespace solver {

using game::FloorToInt;
using game::GameState;
using game::GroundCodeAt;
using game::ReadCell;

namespace {
constexpr int BlockSize = 7;
// Larger than any distance on the screen, so it can stand for "not reached" and "off the screen".
constexpr int Far = MapWidth + MapHeight;

// Distance of every screen pixel to the nearest named pixel, moving in eight
// directions (so the larger of across and down).
std::vector<int> DistanceToThings(const Forbidden& things) {
    std::vector<int> distance(MapWidth * MapHeight, Far);
    std::deque<int> open;
    for (int y = 0; y < MapHeight; ++y)
        for (int x = 0; x < MapWidth; ++x) {
            const int col = x / BlockSize, row = y / BlockSize;
            const int16_t block = ReadCell(col, row);
            if (things.Pixel(block,
                             GroundCodeAt(block, x - col * BlockSize, y - row * BlockSize))) {
                distance[static_cast<size_t>(x + MapWidth * y)] = 0;
                open.push_back(x + MapWidth * y);
            }
        }
    // All named pixels start in the queue at 0 and the distance spreads outwards a ring at a time:
    // from a named pixel at (10, 10), the pixel at (13, 11) gets 3 unless another lies nearer.
    while (!open.empty()) {
        const int i = open.front();
        open.pop_front();
        const int x = i % MapWidth, y = i / MapWidth;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= MapWidth || ny >= MapHeight) continue;
                int& d = distance[static_cast<size_t>(nx + MapWidth * ny)];
                if (d > distance[static_cast<size_t>(i)] + 1) {
                    d = distance[static_cast<size_t>(i)] + 1;
                    open.push_back(nx + MapWidth * ny);
                }
            }
    }
    return distance;
}

int DistanceAt(const std::vector<int>& distance, int x, int y) {
    if (x < 0 || y < 0 || x >= MapWidth || y >= MapHeight) return Far;
    return distance[static_cast<size_t>(x + MapWidth * y)];
}
}  // namespace

int NearestApproach(const std::vector<std::string>& keys, const Forbidden& things) {
    const std::vector<int> distance = DistanceToThings(things);
    // With at least one named pixel the smallest distance would be 0, so Far here means that there
    // is none.
    if (*std::min_element(distance.begin(), distance.end()) == Far) return -1;
    const auto& g = GameState();
    // The starting position counts too, even when the line is empty.
    int nearest = DistanceAt(distance, FloorToInt(g.x), FloorToInt(g.y));
    for (const std::string& key : keys) {
        StepTick(key);
        nearest = std::min(nearest, DistanceAt(distance, FloorToInt(g.x), FloorToInt(g.y)));
        if (CurrentOutcome() != Outcome::Playing) break;
    }
    return nearest;
}

}  // namespace solver
