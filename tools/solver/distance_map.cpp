#include "tools/solver/distance_map.h"

#include <cmath>
#include <cstdlib>
#include <queue>
#include <vector>

#include "game/ground_table.h"
#include "game/rack_grid.h"

namespace solver {

namespace {
constexpr float Unreachable = 1e9f;
constexpr int BlockSize = 7;
// A hop lasts 23 steps of at most 2 pixels a step, the same across and down.
constexpr int HopReach = 46;
constexpr int16_t HoleCode = 0;
constexpr int16_t JumpCode = 9;

// What crossing one pixel of each ground code costs the search: bumpers are
// to be avoided and mud slows. A hole is crossed only by a hop (or, at full
// speed, by a ball that skips a pixel), so it costs far more than any way
// round.
float PixelCost(int16_t code) {
    switch (code) {
        case HoleCode:
            return 1000.0f;
        case 5:
            return 4.0f;
        case 7:
            return 2.0f;
        default:
            return 1.0f;
    }
}

int16_t CodeAtPixel(int x, int y) {
    const int col = x / BlockSize, row = y / BlockSize;
    return GroundCodeAt(ReadCell(col, row), x - col * BlockSize, y - row * BlockSize);
}

int16_t BlockAtPixel(int x, int y) {
    return ReadCell(x / BlockSize, y / BlockSize);
}

// Pixels from which the ball can hop. A pad that a stock turns into a
// springboard is left out: counting it would have the search wait on every
// pad for a hop it seldom gets; a gap that only a springboard crosses still
// draws the ball to its edge, the only way on.
bool HopsFrom(int x, int y) {
    return CodeAtPixel(x, y) == JumpCode;
}

// How far, up to `limit`, pixel i lies from the nearest pixel for which
// `other` holds (the larger of across and down).
template <typename Other>
int Nearness(int i, int limit, Other other) {
    const int x = i % MapWidth, y = i / MapWidth;
    for (int d = 1; d < limit; ++d)
        for (int dy = -d; dy <= d; ++dy)
            for (int dx = -d; dx <= d; ++dx) {
                if (std::abs(dx) != d && std::abs(dy) != d) continue;
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= MapWidth || ny >= MapHeight) continue;
                if (other(nx + MapWidth * ny)) return d;
            }
    return limit;
}

// A line that grazes a hole or the rim of the exit is one a player cannot
// repeat: the pixels next to a hole cost a little more, and the exit draws
// the ball to its middle, so that the search keeps a margin where it can.
constexpr int Margin = 4;
float MarginCost(int nearness) {
    return static_cast<float>(Margin - nearness);
}
}  // namespace

float DistanceMap::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= MapWidth || y >= MapHeight) return Unreachable;
    return cost[static_cast<size_t>(x + MapWidth * y)];
}

DistanceMap BuildDistanceMap(int16_t goalCode, const Forbidden& forbidden) {
    DistanceMap map;
    map.cost.fill(Unreachable);
    std::vector<float> pixelCost(MapWidth * MapHeight);
    std::vector<int> hops;
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    for (int y = 0; y < MapHeight; ++y)
        for (int x = 0; x < MapWidth; ++x) {
            const int16_t code = CodeAtPixel(x, y);
            const int i = x + MapWidth * y;
            pixelCost[static_cast<size_t>(i)] =
                PixelCost(forbidden.Pixel(BlockAtPixel(x, y), code) ? HoleCode : code);
            if (HopsFrom(x, y) && pixelCost[static_cast<size_t>(i)] < PixelCost(HoleCode))
                hops.push_back(i);
        }
    const float holeCost = PixelCost(HoleCode);
    for (int i = 0; i < MapWidth * MapHeight; ++i) {
        float& c = pixelCost[static_cast<size_t>(i)];
        if (c >= holeCost) continue;
        c += MarginCost(Nearness(
            i, Margin, [&](int j) { return pixelCost[static_cast<size_t>(j)] >= holeCost; }));
    }
    for (int i = 0; i < MapWidth * MapHeight; ++i) {
        auto isGoal = [&](int j) { return CodeAtPixel(j % MapWidth, j / MapWidth) == goalCode; };
        if (!isGoal(i)) continue;
        const float start = MarginCost(Nearness(i, Margin, [&](int j) { return !isGoal(j); }));
        map.cost[static_cast<size_t>(i)] = start;
        open.push({start, i});
    }
    auto relax = [&](int j, float nd) {
        if (nd < map.cost[static_cast<size_t>(j)]) {
            map.cost[static_cast<size_t>(j)] = nd;
            open.push({nd, j});
        }
    };
    constexpr int Steps[8][2] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                 {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    while (!open.empty()) {
        const auto [d, i] = open.top();
        open.pop();
        if (d > map.cost[static_cast<size_t>(i)]) continue;
        const int x = i % MapWidth, y = i / MapWidth;
        for (const auto& s : Steps) {
            const int nx = x + s[0], ny = y + s[1];
            if (nx < 0 || ny < 0 || nx >= MapWidth || ny >= MapHeight) continue;
            const int j = nx + MapWidth * ny;
            const float step = (s[0] != 0 && s[1] != 0) ? 1.41421f : 1.0f;
            relax(j, d + step * pixelCost[static_cast<size_t>(j)]);
        }
        // A hop lands here from any hopping pixel within reach, over holes.
        if (pixelCost[static_cast<size_t>(i)] >= PixelCost(HoleCode)) continue;
        for (int h : hops) {
            const int hx = h % MapWidth, hy = h / MapWidth;
            if (std::abs(hx - x) > HopReach || std::abs(hy - y) > HopReach) continue;
            relax(h, d + std::hypot(static_cast<float>(hx - x), static_cast<float>(hy - y)));
        }
    }
    return map;
}

}  // namespace solver
