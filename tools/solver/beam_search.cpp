#include "tools/solver/beam_search.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <unordered_set>

#include "game/ball_position.h"
#include "game/game_state.h"
#include "game/ground_table.h"
#include "game/pickups.h"
#include "library/settings/settings.h"
#include "tools/solver/distance_map.h"

namespace solver {

namespace {

constexpr int16_t ExitCode = 4;
constexpr int16_t FinalGoalCode = 8;
const std::string KeySpace = " ";
const std::string KeyStockB = "x";

// A stock spent counts as this many pixels of way, so the search keeps them
// for where they bring the ball nearer.
constexpr float StockCost = 60.0f;
constexpr int16_t StartingStock = 4;

struct Node {
    std::unique_ptr<Snapshot> state;
    int history = -1;  // index into the history of moves, -1 at the root
};

struct Move {
    int parent;  // history index of the state it was made from
    uint8_t key;
};

struct Candidate {
    float score;
    int node;
    uint8_t key;
    uint64_t identity;
    uint16_t block;  // the rack cell the ball is in
};

// No rack cell holds more than this share of the beam: a crowd of states
// stuck where the distance map is low (a hop that fell short, a ledge
// before a gap) would otherwise push out the few still on their way.
constexpr int BeamShareOfOneCell = 8;

bool RackHoldsCode(int16_t code) {
    const auto& g = GameState();
    for (int16_t block : g.RackGrid)
        for (int dy = 0; dy < 7; ++dy)
            for (int dx = 0; dx < 7; ++dx)
                if (GroundCodeAt(block, dx, dy) == code) return true;
    return false;
}

// States that play alike from here on count as one, so the beam holds
// different ways instead of near copies.
uint64_t Identity() {
    const auto& g = GameState();
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](int64_t v) {
        h ^= static_cast<uint64_t>(v);
        h *= 1099511628211ull;
    };
    mix(FloorToInt(g.x));
    mix(FloorToInt(g.y));
    mix(std::lround(g.vx * 10.0f));
    mix(std::lround(g.vy * 10.0f));
    mix(g.GroundCode);
    mix(g.StockA);
    mix(g.StockB);
    mix(g.Lives);
    mix(g.Score);
    return h;
}

// The stocks only do something on a pad; elsewhere they waste a branch.
bool KeyWorthTrying(const std::string& key) {
    if (key != KeySpace && key != KeyStockB) return true;
    const auto& g = GameState();
    if ((key == KeySpace ? g.StockA : g.StockB) < 1) return false;
    int left = 0, row = 0;
    return FindPadPair(g.Col, g.Row, left, row) && left > 0;
}

uint16_t CellIndex(float x, float y) {
    const int col = std::clamp(FloorToInt(x) / 7, 0, RackColumns - 1);
    const int row = std::clamp(FloorToInt(y) / 7, 0, RackRows - 1);
    return static_cast<uint16_t>(col + RackColumns * row);
}

std::vector<std::string> KeysOf(const std::vector<Move>& history, int last,
                                const std::vector<std::string>& keys) {
    std::vector<std::string> plan;
    for (int i = last; i >= 0; i = history[static_cast<size_t>(i)].parent)
        plan.push_back(keys[history[static_cast<size_t>(i)].key]);
    std::reverse(plan.begin(), plan.end());
    return plan;
}

}  // namespace

const std::vector<std::string>& PlayerKeys() {
    static const std::vector<std::string> keys = {"",       KeyUp,    KeyDown,  KeyLeft,
                                                  KeyRight, KeyPgUp,  KeyPgDn,  KeyHome,
                                                  KeyEnd,   KeySpace, KeyStockB};
    return keys;
}

Plan SearchRack(const SearchOptions& options) {
    const std::vector<std::string>& keys = PlayerKeys();
    const int16_t goalCode = RackHoldsCode(FinalGoalCode) ? FinalGoalCode : ExitCode;
    const Forbidden& forbidden = options.forbidden;
    const bool anyForbidden = forbidden.Any();
    const DistanceMap map = BuildDistanceMap(goalCode, forbidden);

    std::vector<Node> beam(1);
    beam[0].state = std::make_unique<Snapshot>();
    Save(*beam[0].state);
    std::vector<Move> history;
    std::vector<Candidate> candidates;
    std::unordered_set<uint64_t> seen;
    std::vector<int> blockCount(RackCells, 0);
    const int perBlock = std::max(2, options.beamWidth / BeamShareOfOneCell);
    Plan plan;
    int firstFinish = 0;
    for (int tick = 1; tick <= options.maxTicks && !beam.empty(); ++tick) {
        if (plan.solved && tick > firstFinish + options.finishWindow) break;
        candidates.clear();
        for (size_t n = 0; n < beam.size(); ++n) {
            for (size_t k = 0; k < keys.size(); ++k) {
                Restore(*beam[n].state);
                if (!KeyWorthTrying(keys[k]) || !forbidden.Offers(keys[k])) continue;
                const Forbidden::Mark mark = Forbidden::MarkNow();
                StepTick(keys[k]);
                ++plan.ticksPlayed;
                if (anyForbidden && forbidden.Entered(mark)) continue;
                const Outcome outcome = CurrentOutcome();
                if (outcome == Outcome::Lost) continue;
                if (outcome != Outcome::Playing) {
                    history.push_back({beam[n].history, static_cast<uint8_t>(k)});
                    std::vector<std::string> found =
                        KeysOf(history, static_cast<int>(history.size()) - 1, keys);
                    if (!plan.solved) {
                        plan.solved = true;
                        plan.outcome = outcome;
                        plan.keys = found;
                        firstFinish = tick;
                    }
                    if (options.finishWindow == 0) return plan;
                    if (outcome == plan.outcome && plan.finishes.size() < options.maxFinishes)
                        plan.finishes.push_back(std::move(found));
                    continue;
                }
                const auto& g = GameState();
                const float spent = static_cast<float>(2 * StartingStock - g.StockA - g.StockB);
                const float score = map.At(FloorToInt(g.x), FloorToInt(g.y)) + StockCost * spent;
                candidates.push_back({score, static_cast<int>(n), static_cast<uint8_t>(k),
                                      Identity(), CellIndex(g.x, g.y)});
            }
        }
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
        std::vector<Node> next;
        seen.clear();
        blockCount.assign(blockCount.size(), 0);
        for (const Candidate& c : candidates) {
            if (static_cast<int>(next.size()) >= options.beamWidth) break;
            if (blockCount[c.block] >= perBlock) continue;
            if (!seen.insert(c.identity).second) continue;
            ++blockCount[c.block];
            Restore(*beam[static_cast<size_t>(c.node)].state);
            StepTick(keys[c.key]);
            ++plan.ticksPlayed;
            history.push_back({beam[static_cast<size_t>(c.node)].history, c.key});
            Node node;
            node.state = std::make_unique<Snapshot>();
            Save(*node.state);
            node.history = static_cast<int>(history.size()) - 1;
            next.push_back(std::move(node));
        }
        beam = std::move(next);
        if (tick % 50 == 0 && !beam.empty()) {
            Restore(*beam.front().state);
            const auto& g = GameState();
            std::fprintf(stderr, "  tick %d: beam %zu, nearest %.1f at (%.1f, %.1f)\n", tick,
                         beam.size(), static_cast<double>(candidates.front().score),
                         static_cast<double>(g.x), static_cast<double>(g.y));
        }
    }
    return plan;
}

Outcome PlayPlan(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        StepTick(key);
        const Outcome outcome = CurrentOutcome();
        if (outcome != Outcome::Playing) return outcome;
    }
    return CurrentOutcome();
}

std::vector<double> TickStarts(const std::vector<std::string>& keys) {
    std::vector<double> starts;
    const double first = Now();
    for (size_t i = 0; i < keys.size(); ++i) {
        starts.push_back(Now() - first);
        if (i + 1 < keys.size()) PlainTick(keys[i]);
    }
    return starts;
}

}  // namespace solver
