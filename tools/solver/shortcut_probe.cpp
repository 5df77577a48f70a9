/*
 * Looks for shorter ways through a rack in two manners, both playing on the one global game state,
 * which is left wherever the last trial ended. The sweep reloads the rack for each beam width and
 * keeps the shortest way. The probe replays known lines, saves a snapshot after each tick, then
 * branches from every snapshot with a short prefix and a stock before searching on. Each way it
 * finds tightens the bound for the trials that follow.
 */
#include "tools/solver/shortcut_probe.h"

#include <cmath>
#include <unordered_set>

#include "game/play/game_keys.h"
#include "game/play/pickups.h"
#include "game/state/game_state.h"

using game::FindPadPair;
using game::GameState;

namespace solver {

namespace {

// Depends on the order of PlayerKeys: entries 1 to 8 are the pushes, those from 9 on the stock
// keys, and entry 0 is in neither list.
const std::vector<std::string>& Pushes() {
    static const std::vector<std::string> pushes(PlayerKeys().begin() + 1,
                                                 PlayerKeys().begin() + 9);
    return pushes;
}

const std::vector<std::string>& StockKeys() {
    static const std::vector<std::string> stocks(PlayerKeys().begin() + 9, PlayerKeys().end());
    return stocks;
}

// The first stock key draws on StockA and any other on StockB. The call also fills in row, which
// is not needed here.
bool StockWouldConvert(const std::string& stockKey) {
    const auto& g = GameState();
    const bool a = stockKey == StockKeys().front();
    if ((a ? g.StockA : g.StockB) < 1) return false;
    int left = 0, row = 0;
    return FindPadPair(g.Col, g.Row, left, row) && left > 0;
}

// The state after a stock was spent, as far as what follows depends on it.
uint64_t LandingIdentity() {
    const auto& g = GameState();
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](int64_t v) {
        h ^= static_cast<uint64_t>(v);
        h *= 1099511628211ull;
    };
    // Rounding makes near-equal landings one: x of 10.05 and 10.10 both give 40. Coarser steps
    // would save searches but merge landings that play out differently.
    mix(std::lround(g.x * 4.0f));
    mix(std::lround(g.y * 4.0f));
    mix(std::lround(g.vx * 20.0f));
    mix(std::lround(g.vy * 20.0f));
    mix(g.StockA);
    mix(g.StockB);
    mix(g.GroundCode);
    return h;
}

}  // namespace

const std::vector<int>& SweepWidths() {
    static const std::vector<int> widths = {50, 100, 200, 400, 800, 1600, 6400, 25600};
    return widths;
}

SweepResult Sweep(int16_t rackNumber, const Forbidden& forbidden, Outcome wanted) {
    SweepResult result;
    for (int width : SweepWidths()) {
        SearchOptions options;
        options.showProgress = false;
        options.beamWidth = width;
        options.forbidden = forbidden;
        // Reloaded for each width, so that no search starts from where the one before it stopped.
        BeginRack(rackNumber);
        const Plan plan = SearchRack(options);
        const bool found = plan.solved && plan.outcome == wanted;
        result.widths.push_back(width);
        result.ticks.push_back(found ? plan.keys.size() : 0);
        // Strictly shorter, so on a tie the way of the narrower beam stays.
        if (found && (result.quickest.empty() || plan.keys.size() < result.quickest.size()))
            result.quickest = plan.keys;
    }
    return result;
}

ProbeResult ProbeStocks(int16_t rackNumber, const std::vector<std::vector<std::string>>& lines,
                        Outcome wanted, size_t limit) {
    ProbeResult result;
    // Shared by all lines, so a landing that several of them reach is searched at most once.
    std::unordered_set<uint64_t> searched;
    // The empty prefix comes first; with eight pushes of one or two ticks that makes 17.
    std::vector<std::vector<std::string>> prefixes = {{}};
    for (const std::string& push : Pushes())
        for (int n = 1; n <= ProbePrefixTicks; ++n)
            prefixes.push_back(std::vector<std::string>(static_cast<size_t>(n), push));
    for (const std::vector<std::string>& line : lines) {
        BeginRack(rackNumber);
        // along[t] is the state after the first t keys of the line, and along[0] the fresh rack. A
        // state in which play has ended is never saved.
        std::vector<Snapshot> along(1);
        Save(along[0]);
        for (const std::string& key : line) {
            StepTick(key);
            if (CurrentOutcome() != Outcome::Playing) break;
            Save(along.emplace_back());
        }
        for (size_t t = 0; t < along.size(); ++t) {
            for (const std::string& stock : StockKeys()) {
                for (const std::vector<std::string>& prefix : prefixes) {
                    // Every trial moves the game on, so each must go back to the snapshot first.
                    Restore(along[t]);
                    bool playing = true;
                    for (const std::string& key : prefix) {
                        StepTick(key);
                        playing = playing && CurrentOutcome() == Outcome::Playing;
                        if (!playing) break;
                    }
                    if (!playing || !StockWouldConvert(stock)) continue;
                    StepTick(stock);
                    if (CurrentOutcome() != Outcome::Playing) continue;
                    if (!searched.insert(LandingIdentity()).second) continue;
                    const size_t spent = t + prefix.size() + 1;
                    const size_t best = result.quickest.empty() ? limit : result.quickest.size();
                    // At least one more key must follow the stock and still beat best. This also
                    // keeps the unsigned subtraction below from wrapping.
                    if (spent + 1 >= best) continue;
                    ++result.landings;
                    SearchOptions options;
                    options.showProgress = false;
                    options.beamWidth = ProbeBeam;
                    // With best 100, t 30 and a prefix of 2, spent is 33 and the search gets 66
                    // ticks, so the whole way takes 99 at most.
                    options.maxTicks = static_cast<int>(best - spent - 1);
                    const Plan plan = SearchRack(options);
                    if (!plan.solved || plan.outcome != wanted) continue;
                    // Exactly the t keys that led to the snapshot, so the joined keys replay from
                    // the start of the rack.
                    std::vector<std::string> found(line.begin(),
                                                   line.begin() + static_cast<std::ptrdiff_t>(t));
                    found.insert(found.end(), prefix.begin(), prefix.end());
                    found.push_back(stock);
                    found.insert(found.end(), plan.keys.begin(), plan.keys.end());
                    result.quickest = std::move(found);
                }
            }
        }
    }
    return result;
}

}  // namespace solver
