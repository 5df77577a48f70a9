#include "tools/solver/beam_search.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <unordered_set>

#include "game/play/game_keys.h"
#include "game/play/pickups.h"
#include "game/rules/ball_position.h"
#include "game/rules/ground_table.h"
#include "game/state/game_state.h"
#include "library/settings/settings.h"
#include "tools/solver/distance_map.h"

using game::FindPadPair;
using game::FloorToInt;
using game::GameState;
using game::GroundCodeAt;
using game::KeyAction;
using game::KeyEffectOf;
using game::RackGrid;
using library::KeyDown;
using library::KeyEnd;
using library::KeyHome;
using library::KeyLeft;
using library::KeyPgDn;
using library::KeyPgUp;
using library::KeyRight;
using library::KeyUp;

namespace solver {

namespace {

constexpr int16_t ExitCode = 4;
constexpr int16_t FinalGoalCode = 8;

// A stock spent counts as this many pixels of way, so the search keeps them
// for where they bring the ball nearer.
constexpr float StockCost = 60.0f;

struct Node {
    Snapshot state;
    int history = -1;        // index into the history of moves, -1 at the root
    int sinceKey = 1 << 20;  // ticks since the last tick that pressed a key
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
    uint16_t cell;  // the rack cell the ball is in
};

// No rack cell holds more than this share of the beam: a crowd of states
// stuck where the distance map is low (a hop that fell short, a ledge
// before a gap) would otherwise push out the few still on their way.
constexpr int BeamShareOfOneCell = 8;

uint16_t CellIndex(float x, float y) {
    const int col = std::clamp(FloorToInt(x) / 7, 0, library::RackColumns - 1);
    const int row = std::clamp(FloorToInt(y) / 7, 0, library::RackRows - 1);
    return static_cast<uint16_t>(col + library::RackColumns * row);
}

bool RackHoldsCode(int16_t code) {
    for (int16_t block : RackGrid().Cells)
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

// Which stock a key spends, as the game's key table says.
KeyAction StockOf(const std::string& key) {
    const KeyAction action = KeyEffectOf(key).action;
    return action == KeyAction::SpendStockA || action == KeyAction::SpendStockB ? action
                                                                                : KeyAction::None;
}

// The stocks only do something on a pad; elsewhere they waste a branch.
struct StockChoice {
    bool a = false, b = false;
};
StockChoice StocksWorthSpending() {
    const auto& g = GameState();
    StockChoice choice;
    if (g.StockA < 1 && g.StockB < 1) return choice;
    int left = 0, row = 0;
    if (!FindPadPair(g.Col, g.Row, left, row) || left <= 0) return choice;
    choice.a = g.StockA >= 1;
    choice.b = g.StockB >= 1;
    return choice;
}

// A float's bits as an unsigned number in the float's own order (for the
// values a score takes: no NaN, and no negative zero).
uint32_t OrderedBits(float v) {
    const uint32_t bits = std::bit_cast<uint32_t>(v);
    return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

// The candidates in the order a stable sort by score gives, handed out one
// by one. Only as many as are asked for are ever put in order: the beam
// usually fills from the first few hundred of thousands.
class CandidateOrder {
   public:
    void Reset(const std::vector<Candidate>& candidates) {
        order_.clear();
        for (size_t i = 0; i < candidates.size(); ++i) {
            const float score = candidates[i].score == 0.0f ? 0.0f : candidates[i].score;
            order_.push_back(uint64_t{OrderedBits(score)} << 32 | i);
        }
        sorted_ = 0;
    }
    size_t Size() const { return order_.size(); }
    // The index of the i-th candidate in order.
    size_t At(size_t i, size_t batch) {
        if (i >= sorted_) {
            const size_t end = std::min(order_.size(), std::max(i + 1, sorted_ + batch));
            const auto from = order_.begin() + static_cast<std::ptrdiff_t>(sorted_);
            const auto to = order_.begin() + static_cast<std::ptrdiff_t>(end);
            std::nth_element(from, to - 1, order_.end());
            std::sort(from, to);
            sorted_ = end;
        }
        return static_cast<size_t>(order_[i] & 0xFFFFFFFFu);
    }

   private:
    std::vector<uint64_t> order_;  // score bits above, candidate index below
    size_t sorted_ = 0;            // order_[0, sorted_) is the start of the order
};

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
    static const std::vector<std::string> keys = {
        "", KeyUp, KeyDown, KeyLeft, KeyRight, KeyPgUp, KeyPgDn, KeyHome, KeyEnd, " ", "x"};
    return keys;
}

Plan SearchRack(const SearchOptions& options) {
    const std::vector<std::string> keys = options.forbidden.Offered(options.keys);
    std::vector<KeyAction> stockOf;
    for (const std::string& key : keys) stockOf.push_back(StockOf(key));
    const int16_t goalCode = RackHoldsCode(FinalGoalCode) ? FinalGoalCode : ExitCode;
    const Forbidden& forbidden = options.forbidden;
    const bool anyForbidden = forbidden.Any();
    const DistanceMap map = BuildDistanceMap(goalCode, forbidden);
    const size_t beamWidth = static_cast<size_t>(std::max(options.beamWidth, 0));

    std::vector<Node> beam(1);
    Save(beam[0].state);
    std::vector<Node> next;
    std::vector<Move> history;
    std::vector<Candidate> candidates;
    CandidateOrder order;
    std::unordered_set<uint64_t> seen;
    std::vector<int> cellCount(library::RackCells, 0);
    const int perCell = std::max(2, options.beamWidth / BeamShareOfOneCell);
    Plan plan;
    int firstFinish = 0;
    for (int tick = 1; tick <= options.maxTicks && !beam.empty(); ++tick) {
        if (plan.solved && tick > firstFinish + options.finishWindow) break;
        candidates.clear();
        for (size_t n = 0; n < beam.size(); ++n) {
            Restore(beam[n].state);
            const StockChoice stocks = StocksWorthSpending();
            const Forbidden::Mark mark = Forbidden::MarkNow();
            bool restored = true;  // the live state is still the node's
            const bool keyAllowed = beam[n].sinceKey >= options.keyGap;
            for (size_t k = 0; k < keys.size(); ++k) {
                if (!keyAllowed && !keys[k].empty()) continue;
                if ((stockOf[k] == KeyAction::SpendStockA && !stocks.a) ||
                    (stockOf[k] == KeyAction::SpendStockB && !stocks.b))
                    continue;
                if (!restored) Restore(beam[n].state);
                restored = false;
                StepTick(keys[k]);
                ++plan.ticksSimulated;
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
                const float spent =
                    static_cast<float>(2 * game::StartingCount - g.StockA - g.StockB);
                const float score = map.At(FloorToInt(g.x), FloorToInt(g.y)) + StockCost * spent;
                // With a gap between keys, a state that may press a key next
                // tick plays otherwise than the same state that may not.
                const int sinceKey = keys[k].empty() ? beam[n].sinceKey + 1 : 1;
                const uint64_t pace = static_cast<uint64_t>(std::min(sinceKey, options.keyGap));
                candidates.push_back({score, static_cast<int>(n), static_cast<uint8_t>(k),
                                      Identity() ^ (pace * 0x9E3779B97F4A7C15ull),
                                      CellIndex(g.x, g.y)});
            }
        }
        order.Reset(candidates);
        next.clear();
        seen.clear();
        std::fill(cellCount.begin(), cellCount.end(), 0);
        for (size_t i = 0; i < order.Size() && next.size() < beamWidth; ++i) {
            const Candidate& c = candidates[order.At(i, 2 * beamWidth)];
            if (cellCount[c.cell] >= perCell) continue;
            if (!seen.insert(c.identity).second) continue;
            ++cellCount[c.cell];
            Restore(beam[static_cast<size_t>(c.node)].state);
            StepTick(keys[c.key]);
            ++plan.ticksSimulated;
            history.push_back({beam[static_cast<size_t>(c.node)].history, c.key});
            Node& node = next.emplace_back();
            Save(node.state);
            node.history = static_cast<int>(history.size()) - 1;
            node.sinceKey =
                keys[c.key].empty() ? beam[static_cast<size_t>(c.node)].sinceKey + 1 : 1;
        }
        beam.swap(next);
        if (options.showProgress && tick % 50 == 0 && !beam.empty()) {
            const float nearest = candidates[order.At(0, 1)].score;
            Restore(beam.front().state);
            const auto& g = GameState();
            std::fprintf(stderr, "  tick %d: beam %zu, nearest %.1f at (%.1f, %.1f)\n", tick,
                         beam.size(), static_cast<double>(nearest), static_cast<double>(g.x),
                         static_cast<double>(g.y));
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
