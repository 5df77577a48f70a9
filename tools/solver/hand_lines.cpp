/*
 * Finds and judges lines by what a player's hands can do. HandLine searches the rack with a gap
 * between keys; the other functions take a given line and check its pace, its luck under other
 * seeds and the stocks it spends. The search and the seed runs restart the shared world through
 * BeginRack, so whatever was in play is lost.
 */
#include "tools/solver/hand_lines.h"

#include "game/play/game_keys.h"
#include "platform/core_state.h"
#include "tools/solver/beam_search.h"
#include "tools/solver/difficulty.h"
#include "tools/solver/shortcut_probe.h"

using game::KeyAction;
using game::KeyEffectOf;

namespace solver {

std::vector<std::string> HandLine(int16_t rackNumber, Outcome wanted) {
    std::vector<std::string> best;
    for (int width : SweepWidths()) {
        SearchOptions options;
        options.showProgress = false;
        options.beamWidth = width;
        options.keyGap = HandKeyGap;
        BeginRack(rackNumber);
        const Plan plan = SearchRack(options);
        // Only a strictly shorter line replaces the best, so among equals the width tried first
        // wins.
        if (plan.solved && plan.outcome == wanted &&
            (best.empty() || plan.keys.size() < best.size()))
            best = plan.keys;
    }
    return best;
}

bool AtHandPace(const std::vector<std::string>& keys) {
    for (size_t i = 1; i < keys.size(); ++i)
        if (!keys[i].empty() && !keys[i - 1].empty()) return false;
    return true;
}

int SeedsFinishing(int16_t rackNumber, const std::vector<std::string>& keys, Outcome wanted,
                   double worldSeed) {
    auto& options = platform::RunState().options;
    int finished = 0;
    for (int seed = 1; seed <= SeedRuns; ++seed) {
        options.seed = seed;
        BeginRack(rackNumber);
        if (Finishes(keys, wanted)) ++finished;
    }
    options.seed = worldSeed;
    return finished;
}

std::string UntaughtKeys(const std::vector<std::string>& keys, int rackNumber,
                         const TaughtFrom& taught) {
    bool a = false, b = false;
    for (const std::string& key : keys) {
        const KeyAction action = KeyEffectOf(key).action;
        a = a || action == KeyAction::SpendStockA;
        b = b || action == KeyAction::SpendStockB;
    }
    std::string untaught;
    // With stockA at 5, rack 4 reports Space and rack 5 does not; at 0 no rack teaches it, so each
    // use is reported.
    if (a && (taught.stockA == 0 || rackNumber < taught.stockA)) untaught += "Space";
    if (b && (taught.stockB == 0 || rackNumber < taught.stockB))
        untaught += untaught.empty() ? "x" : " and x";
    return untaught;
}

}  // namespace solver
