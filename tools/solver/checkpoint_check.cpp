#include "tools/solver/checkpoint_check.h"

#include <algorithm>
#include <set>
#include <utility>

#include "game/flow/game_flow.h"
#include "game/play/pickups.h"
#include "game/state/game_state.h"
#include "tools/solver/beam_search.h"
#include "tools/solver/shortcut_probe.h"

using game::GameState;

namespace solver {

namespace {

using Spot = std::pair<int16_t, int16_t>;

Spot CheckpointNow() {
    const auto& checkpoint = GameState().Checkpoint;
    return {checkpoint.x, checkpoint.y};
}

// Where the checkpoint stands after each tick of the line (index 0: before
// the first).
std::vector<Spot> CheckpointsAlong(int16_t rackNumber, const std::vector<std::string>& line) {
    BeginRack(rackNumber);
    std::vector<Spot> spots = {CheckpointNow()};
    for (const std::string& key : line) {
        StepTick(key);
        spots.push_back(CheckpointNow());
        if (CurrentOutcome() != Outcome::Playing) break;
    }
    return spots;
}

// From the live state: whether some width of the sweep finds a way (one
// width alone may lose a way that others keep).
bool SearchFinishes(Outcome wanted) {
    Snapshot from;
    Save(from);
    for (int width : SweepWidths()) {
        Restore(from);
        SearchOptions options;
        options.showProgress = false;
        options.beamWidth = width;
        const Plan plan = SearchRack(options);
        if (plan.solved && plan.outcome == wanted) return true;
    }
    return false;
}

// The ball lost where it is: the next life begins at the checkpoint.
void LoseBall() {
    GameState().Alive = 0;
    game::BeginLife();
}

// With no key (push "") or a push held for a while: whether the ball is
// still in play after the watch.
bool Survives(const Snapshot& from, const std::string& push) {
    Restore(from);
    for (int t = 0; t < RestartWatchTicks; ++t) {
        StepTick(t < RestartPushTicks ? push : "");
        const Outcome outcome = CurrentOutcome();
        if (outcome == Outcome::Lost) return false;
        if (outcome != Outcome::Playing) return true;
    }
    return true;
}

}  // namespace

int HalfwayCheckpoint(int16_t rackNumber, const std::vector<std::string>& line) {
    const std::vector<Spot> spots = CheckpointsAlong(rackNumber, line);
    const size_t n = spots.size() - 1;
    int last = -1;
    for (size_t t = 1; t < spots.size(); ++t)
        if (spots[t] != spots[t - 1] && 3 * t >= n && 3 * t <= 2 * n) last = static_cast<int>(t);
    return last;
}

bool RestartFinishes(int16_t rackNumber, const std::vector<std::string>& line, int padTick,
                     Outcome wanted) {
    BeginRack(rackNumber);
    const size_t lostAt = std::min(line.size(), static_cast<size_t>(padTick + LostAfterTicks));
    for (size_t t = 0; t < lostAt; ++t) {
        StepTick(line[t]);
        if (CurrentOutcome() != Outcome::Playing) return false;
    }
    LoseBall();
    return SearchFinishes(wanted);
}

std::string SpringboardRestartFault(int16_t rackNumber, const std::vector<std::string>& line,
                                    Outcome wanted) {
    const std::vector<Spot> spots = CheckpointsAlong(rackNumber, line);
    std::set<Spot> tried;
    for (size_t t = 0; t < spots.size(); ++t) {
        const Spot spot = spots[t];
        if (!tried.insert(spot).second || spot.first == 0) continue;
        // The line played to where this checkpoint was taken, the ball lost,
        // the pad made a springboard at the restart and the ball lost again.
        BeginRack(rackNumber);
        for (size_t i = 0; i < t && CurrentOutcome() == Outcome::Playing; ++i) StepTick(line[i]);
        if (CurrentOutcome() != Outcome::Playing) continue;
        LoseBall();
        Snapshot onPad;
        Save(onPad);
        auto& g = GameState();
        if (g.StockA < 1) continue;
        int left = 0, row = 0;
        if (!game::FindPadPair(g.Col, g.Row, left, row) || left <= 0) continue;
        game::SpendStock(game::Stock::A);
        LoseBall();
        Snapshot onSpringboard;
        Save(onSpringboard);
        const std::string where = "the checkpoint at (" + std::to_string(spot.first) + ", " +
                                  std::to_string(spot.second) + ")";
        for (const std::string& push : PlayerKeys()) {
            if (push == PlayerKeys()[9] || push == PlayerKeys()[10]) continue;
            if (Survives(onPad, push) && !Survives(onSpringboard, push))
                return where + " made a springboard throws a restarted ball into the void" +
                       (push.empty() ? "" : " with a push");
        }
        Restore(onSpringboard);
        if (!SearchFinishes(wanted))
            return where + " made a springboard: a restarted ball cannot finish";
    }
    return "";
}

}  // namespace solver
