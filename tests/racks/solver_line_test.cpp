// The solver searches with the rules alone: nothing drawn, no sound, no
// pause, the key handed straight to the tick, states copied without the
// assets. Its line for each shipped rack (the plan of the rack's solution
// script), played again through the game's real tick (the key read from the
// keyboard, the playfield drawn, sound on, the pause), must give the same
// trace tick by tick and end the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "game/output/trace.h"
#include "game/play/physics.h"
#include "game/state/game_state.h"
#include "platform/backend.h"
#include "solver/beam_search.h"
#include "solver/solver_world.h"
#include "support/test_support.h"
#include "tools/solver/solution_script.h"

using namespace game;

namespace {

namespace fs = std::filesystem;

std::vector<int> ShippedRacks() {
    std::vector<int> racks;
    const std::regex name("rack([0-9]+)\\.txt");
    for (const auto& entry : fs::directory_iterator(TUMBIX_RACKS_DIR)) {
        std::smatch m;
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, m, name)) racks.push_back(std::stoi(m[1]));
    }
    std::sort(racks.begin(), racks.end());
    return racks;
}

// The trace line of the tick just played, and what else the rules keep
// between ticks: the stocks, the flags, the block and cell under the ball,
// the last drawn pixel, the previous ground code and the checkpoint.
std::string RulesLine(const std::string& key) {
    const auto& g = GameState();
    char rest[200];
    std::snprintf(rest, sizeof rest, " | %d %d %d %d %d %d %d %d %.9g %.9g %d %d %d %d %d %.9g",
                  g.StockA, g.StockB, g.Alive, g.RackCompleted, g.GameWon, g.CurrentBlock, g.Col,
                  g.Row, static_cast<double>(g.Dx), static_cast<double>(g.Dy), g.LastIX, g.LastIY,
                  g.PreviousGroundCode, g.Checkpoint.x, g.Checkpoint.y,
                  static_cast<double>(g.Checkpoint.time));
    return TraceText(key.empty() ? solver::FillerKey : key) + rest;
}

class SolverLine : public ::testing::TestWithParam<int> {};

TEST_P(SolverLine, PlaysTheSameThroughTheRealTick) {
    const auto rack = static_cast<int16_t>(GetParam());
    const solver::ScriptPlan plan = solver::ReadSolutionScript(testing_support::ReadText(
        std::string(TUMBIX_RACKS_DIR) + "/rack" + std::to_string(rack) + ".keys"));
    ASSERT_TRUE(plan.valid) << "rack " << rack << " has no solution with a plan";
    solver::StartWorld(testing_support::PlayDir(), plan.seed);
    // Once through first, so that both runs below begin where a line leaves
    // the run's state (the block of the last pixel entry stays until the
    // next entry).
    ASSERT_EQ(solver::BeginRack(rack), "");
    solver::PlayPlan(plan.keys);

    // The line as the search plays it.
    ASSERT_EQ(solver::BeginRack(rack), "");
    std::vector<std::string> searched;
    for (const std::string& key : plan.keys) {
        solver::StepTick(key);
        searched.push_back(RulesLine(key));
    }
    const solver::Outcome searchedOutcome = solver::CurrentOutcome();
    const RackGridRecord searchedGrid = RackGrid();
    EXPECT_TRUE(searchedOutcome == solver::Outcome::Completed ||
                searchedOutcome == solver::Outcome::Won)
        << "rack " << rack;

    // The same keys through the game's own tick, as a run with sound plays
    // them; the last tick may open the winning message, which Enter answers.
    solver::SetSound(true);
    ASSERT_EQ(solver::BeginRack(rack), "");
    const double start = solver::Now();
    std::vector<std::string> played;
    for (size_t i = 0; i < plan.keys.size(); ++i) {
        const std::string& key = plan.keys[i];
        platform::PushKey(key.empty() ? solver::FillerKey : key);
        if (i + 1 == plan.keys.size()) platform::PushKey("\r");
        Tick();
        played.push_back(RulesLine(key));
    }
    EXPECT_GT(solver::Now() - start, 0.04 * static_cast<double>(plan.keys.size()))
        << "the real ticks pause";
    EXPECT_EQ(solver::CurrentOutcome(), searchedOutcome);
    EXPECT_EQ(RackGrid().Cells, searchedGrid.Cells);

    ASSERT_EQ(played.size(), searched.size());
    for (size_t i = 0; i < played.size(); ++i)
        ASSERT_EQ(played[i], searched[i])
            << "rack " << rack << ", tick " << i + 1 << " of the line";
    solver::SetSound(false);
}

INSTANTIATE_TEST_SUITE_P(Campaign, SolverLine, ::testing::ValuesIn(ShippedRacks()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Rack" + std::to_string(info.param);
                         });

}  // namespace
