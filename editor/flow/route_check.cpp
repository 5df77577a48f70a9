#include "editor/flow/route_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "editor/flow/editor_input.h"
#include "editor/output/editor_screen.h"
#include "editor/rules/game_world.h"
#include "editor/state/editor_state.h"
#include "game/play/scoring.h"
#include "game/rules/ball_position.h"
#include "game/rules/pacing.h"
#include "game/state/game_state.h"
#include "library/screen/dialog_box.h"
#include "library/screen/push_buttons.h"
#include "platform/screen/screen.h"
#include "solver/beam_search.h"
#include "solver/distance_map.h"
#include "solver/forbidden.h"
#include "solver/solver_world.h"

using game::FloorToInt;
using game::GameState;
using library::MessageBox;

namespace editor {

namespace {

constexpr int16_t BoxColour = 14;
constexpr int16_t FaultColour = 12;
// Narrow beams first: most racks are found at once, and a harder one gets
// the wider beams the campaign's solver would try.
constexpr int BeamWidths[] = {50, 100, 200, 400, 800, 1600};
// Ticks of the search in all (its searches without a springboard or gem
// included): about a second and a half of one core of the machines the
// editor is made for, so that the answer comes within two seconds.
constexpr uint64_t TickBudget = 20'000'000;
constexpr int16_t JumpCode = 9;
constexpr int16_t PickupCode = 10;
// A line that needs less than this share of the ticks of the line without a
// springboard (or gem) skips most of the route.
constexpr double SkipShare = 0.5;
constexpr int SkipCheckBeams = 4;
// Presses a quick player gives within a second. A key held down repeats
// itself every two ticks or so, so a key again within that counts as held.
constexpr int MostPressesASecond = 15;
constexpr size_t HeldKeyTicks = 2;
const int TicksASecond = static_cast<int>(std::lround(1.0 / game::TickPauseSeconds));

struct Search {
    solver::Plan plan;
    int width = 0;
};

// The search's start: the grid as it stands (a stock spent in a search
// changes the game's copy of it), the ball on its start block.
void BeginGrid() {
    PutCellsInGame();
    solver::BeginHeldRack(EditorState().CurrentRack);
}

solver::Plan SearchWith(int width, const solver::Forbidden& forbidden, uint64_t& budget) {
    BeginGrid();
    solver::SearchOptions options;
    options.beamWidth = width;
    options.showProgress = false;
    options.forbidden = forbidden;
    options.tickBudget = budget;
    solver::Plan plan = solver::SearchRack(options);
    budget -= std::min(budget, plan.ticksSimulated);
    return plan;
}

// The narrowest beam that finds a way, within what is left of the budget.
Search SearchGrid(uint64_t& budget) {
    Search search;
    for (int width : BeamWidths) {
        if (budget == 0) break;
        search.plan = SearchWith(width, {}, budget);
        search.width = width;
        if (search.plan.solved) break;
    }
    return search;
}

struct Replay {
    std::vector<std::pair<int, int>> path;
    bool jumped = false;
    bool pickedUp = false;
    float timeLeft = 0;
};

// The line played again from the start, for its path and what it used.
Replay ReplayLine(const std::vector<std::string>& keys) {
    Replay replay;
    BeginGrid();
    const auto& g = GameState();
    replay.path.emplace_back(FloorToInt(g.x), FloorToInt(g.y));
    for (const std::string& key : keys) {
        solver::StepTick(key);
        replay.path.emplace_back(FloorToInt(g.x), FloorToInt(g.y));
        replay.jumped = replay.jumped || g.GroundCode == JumpCode;
        replay.pickedUp = replay.pickedUp || g.GroundCode == PickupCode;
    }
    replay.timeLeft = g.TimeLeft;
    return replay;
}

}  // namespace

int MostPressesInASecond(const std::vector<std::string>& keys) {
    std::vector<int> pressedAt;
    std::map<std::string, size_t> lastSeen;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].empty()) continue;
        const auto seen = lastSeen.find(keys[i]);
        const bool held = seen != lastSeen.end() && i - seen->second <= HeldKeyTicks;
        lastSeen[keys[i]] = i;
        if (!held) pressedAt.push_back(static_cast<int>(i));
    }
    int most = 0;
    for (size_t first = 0, last = 0; last < pressedAt.size(); ++last) {
        while (pressedAt[last] - pressedAt[first] >= TicksASecond) ++first;
        most = std::max(most, static_cast<int>(last - first + 1));
    }
    return most;
}

namespace {

// The warning when the line without the ground code takes twice its ticks or
// more. A way without it is looked for as the campaign looks for a rack's
// idea: one search with four times the beam that found the line.
void CheckSkip(RouteReport& report, int16_t code, const char* what, const Search& found,
               uint64_t& budget) {
    solver::Forbidden without;
    without.ForbidCode(code);
    const solver::Plan other = SearchWith(SkipCheckBeams * found.width, without, budget);
    if (!other.solved) return;
    const size_t longer = other.keys.size();
    if (static_cast<double>(report.ticks) >= SkipShare * static_cast<double>(longer)) return;
    report.warnings.push_back(
        std::string("A ") + what + " skips most of the route: the line takes " +
        std::to_string(report.ticks) + " ticks with it, " + std::to_string(longer) + " without.");
}

}  // namespace

RouteReport CheckRoute() {
    RouteReport report;
    report.hasStart = GridHasStart();
    if (!report.hasStart) {
        report.warnings.push_back("There is no start block: the ball has nowhere to begin.");
        return report;
    }
    PutGridInGame();
    solver::JoinRunningWorld();
    BeginGrid();
    {
        const auto& g = GameState();
        const solver::DistanceMap map = solver::BuildDistanceMap(solver::GoalCode(), {}, false);
        report.goalReachable = map.Reaches(FloorToInt(g.x), FloorToInt(g.y));
    }
    uint64_t budget = TickBudget;
    const Search found = SearchGrid(budget);
    report.solved = found.plan.solved;
    if (!report.solved) {
        if (!report.goalReachable)
            report.warnings.push_back("No exit can be reached from the start.");
        return report;
    }
    report.keys = found.plan.keys;
    report.ticks = static_cast<int>(report.keys.size());
    report.seconds = report.ticks * game::TickPauseSeconds;
    const Replay replay = ReplayLine(report.keys);
    report.path = replay.path;
    report.barPercent =
        static_cast<int>(std::lround(100.0 * (game::FullTime - replay.timeLeft) / game::FullTime));
    if (replay.jumped) CheckSkip(report, JumpCode, "springboard", found, budget);
    if (replay.pickedUp) CheckSkip(report, PickupCode, "gem", found, budget);
    const int presses = MostPressesInASecond(report.keys);
    if (presses > MostPressesASecond)
        report.warnings.push_back("The line needs " + std::to_string(presses) +
                                  " key presses within one second; a quick player gives about " +
                                  std::to_string(MostPressesASecond) + ".");
    return report;
}

std::string RouteText(const RouteReport& report) {
    std::string text;
    if (report.solved) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f", report.seconds);
        text = "Finished in " + std::to_string(report.ticks) + " ticks (" + seconds + " seconds, " +
               std::to_string(report.barPercent) + "% of the time bar).";
    } else if (report.hasStart) {
        text = "No way found.";
    }
    for (const std::string& warning : report.warnings) text += (text.empty() ? "" : "  ") + warning;
    return text;
}

void RouteCheck() {
    // A game file missing would end the program here, and the editor with it.
    if (const std::string fault = GameFilesFault(); !fault.empty()) {
        MessageBox(fault, FaultColour);
        return;
    }
    const EditorScreenValues kept = KeepEditorScreen();
    const platform::SavedScreen screen = platform::SaveScreen();
    const RouteReport report = CheckRoute();
    RestoreEditorScreen(kept);
    // The search answers its own boxes from the keyboard; nothing of that,
    // nor keys typed meanwhile, is the editor's.
    library::FlushKeyboard();
    EditorState().HeldKey.clear();
    platform::RestoreScreen(screen);
    DrawRouteLine(report.path);
    MessageBox(RouteText(report), BoxColour);
    // The line stays over the rack until a key or a click.
    ForgetPointerEvents();
    WaitForKeyOrClick();
    ForgetPointerEvents();
    platform::RestoreScreen(screen);
}

}  // namespace editor
