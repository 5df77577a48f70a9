#include "solver/distance_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "game/rules/ground_table.h"
#include "game/rules/rack_grid.h"

using game::GroundCodeAt;
using game::ReadCell;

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
// The margins are whole numbers, so a step still costs at least one.
constexpr int Margin = 4;
float MarginCost(int nearness) {
    return static_cast<float>(Margin - nearness);
}

// Pixels from which the ball can hop. A pad that a stock turns into a
// springboard is left out: counting it would have the search wait on every
// pad for a hop it seldom gets; a gap that only a springboard crosses still
// draws the ball to its edge, the only way on.
bool HopsFrom(int x, int y) {
    return CodeAtPixel(x, y) == JumpCode;
}

// The hopping pixels, filed by square tiles of the screen, so that the
// pixels within reach of a point are found among a few tiles.
class HopPixels {
   public:
    void Add(int x, int y) { tiles_[TileOf(x, y)].push_back({x, y}); }
    // Calls visit(hx, hy) for every hopping pixel no more than `reach` away
    // across and down.
    template <typename Visit>
    void ForEachWithin(int x, int y, int reach, Visit visit) const {
        const int firstCol = std::max(0, x - reach) / Tile,
                  lastCol = std::min(MapWidth - 1, x + reach) / Tile;
        const int firstRow = std::max(0, y - reach) / Tile,
                  lastRow = std::min(MapHeight - 1, y + reach) / Tile;
        for (int row = firstRow; row <= lastRow; ++row)
            for (int col = firstCol; col <= lastCol; ++col)
                for (const auto& [hx, hy] : tiles_[static_cast<size_t>(col + TilesAcross * row)])
                    if (std::abs(hx - x) <= reach && std::abs(hy - y) <= reach) visit(hx, hy);
    }

   private:
    static constexpr int Tile = 32;
    static constexpr int TilesAcross = (MapWidth + Tile - 1) / Tile;
    static constexpr int TilesDown = (MapHeight + Tile - 1) / Tile;
    static size_t TileOf(int x, int y) {
        return static_cast<size_t>(x / Tile + TilesAcross * (y / Tile));
    }
    std::array<std::vector<std::pair<int, int>>, TilesAcross * TilesDown> tiles_;
};

// The open pixels by the whole part of their cost. Every step costs at least
// one, so a pixel's cost is final once the search reaches its whole part, and
// the pixels of one whole part may go in any order; no step costs as much as
// the ring is long, so the ring never laps itself.
class BucketQueue {
   public:
    void Push(float cost, int pixel) {
        buckets_[static_cast<size_t>(static_cast<long>(cost)) % Ring].push_back(pixel);
        ++waiting_;
    }
    // The next pixel in order of the whole part of its cost; false when none waits.
    bool Pop(int& pixel) {
        if (waiting_ == 0) return false;
        for (;;) {
            std::vector<int>& bucket = buckets_[current_ % Ring];
            if (next_ < bucket.size()) {
                pixel = bucket[next_++];
                --waiting_;
                return true;
            }
            bucket.clear();
            next_ = 0;
            ++current_;
        }
    }

   private:
    static constexpr size_t Ring = 2048;  // above the dearest step, 1.41421 x 1000
    std::array<std::vector<int>, Ring> buckets_;
    size_t current_ = 0;  // the whole part being handed out
    size_t next_ = 0;     // the next entry of its bucket
    size_t waiting_ = 0;
};
}  // namespace

float DistanceMap::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= MapWidth || y >= MapHeight) return Unreachable;
    return cost[static_cast<size_t>(x + MapWidth * y)];
}

bool DistanceMap::Reaches(int x, int y) const {
    // A way that crosses a hole pixel other than in a hop is no way.
    return At(x, y) < PixelCost(HoleCode);
}

DistanceMap BuildDistanceMap(int16_t goalCode, const Forbidden& forbidden, bool margins) {
    DistanceMap map;
    map.cost.fill(Unreachable);
    std::vector<float> pixelCost(MapWidth * MapHeight);
    HopPixels hops;
    BucketQueue open;
    for (int y = 0; y < MapHeight; ++y)
        for (int x = 0; x < MapWidth; ++x) {
            const int16_t code = CodeAtPixel(x, y);
            const int i = x + MapWidth * y;
            const bool banned = forbidden.Pixel(BlockAtPixel(x, y), code);
            pixelCost[static_cast<size_t>(i)] = PixelCost(banned ? HoleCode : code);
            if (HopsFrom(x, y) && !banned) hops.Add(x, y);
        }
    const float holeCost = PixelCost(HoleCode);
    for (int i = 0; i < MapWidth * MapHeight && margins; ++i) {
        float& c = pixelCost[static_cast<size_t>(i)];
        if (c >= holeCost) continue;
        c += MarginCost(Nearness(
            i, Margin, [&](int j) { return pixelCost[static_cast<size_t>(j)] >= holeCost; }));
    }
    for (int i = 0; i < MapWidth * MapHeight; ++i) {
        auto isGoal = [&](int j) { return CodeAtPixel(j % MapWidth, j / MapWidth) == goalCode; };
        if (!isGoal(i)) continue;
        const float start =
            margins ? MarginCost(Nearness(i, Margin, [&](int j) { return !isGoal(j); })) : 0.0f;
        map.cost[static_cast<size_t>(i)] = start;
        open.Push(start, i);
    }
    auto relax = [&](int j, float nd) {
        if (nd < map.cost[static_cast<size_t>(j)]) {
            map.cost[static_cast<size_t>(j)] = nd;
            open.Push(nd, j);
        }
    };
    constexpr int Steps[8][2] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                 {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    std::vector<uint8_t> done(MapWidth * MapHeight, 0);
    int i = 0;
    while (open.Pop(i)) {
        if (done[static_cast<size_t>(i)]) continue;
        done[static_cast<size_t>(i)] = 1;
        const float d = map.cost[static_cast<size_t>(i)];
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
        hops.ForEachWithin(x, y, HopReach, [&](int hx, int hy) {
            relax(hx + MapWidth * hy,
                  d + std::hypot(static_cast<float>(hx - x), static_cast<float>(hy - y)));
        });
    }
    return map;
}

}  // namespace solver
