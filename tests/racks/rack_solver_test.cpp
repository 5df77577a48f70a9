// The rack solver on small racks of the shipped blocks: it finds the way when
// there is one (over a gap only by a jump), plays it back alike, writes a
// script for it, and gives up where no way exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/state/game_state.h"
#include "library/settings/settings.h"
#include "solver/beam_search.h"
#include "solver/distance_map.h"
#include "solver/solver_world.h"
#include "support/test_support.h"
#include "tools/solver/solution_script.h"

using namespace game;
using namespace library;

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

constexpr int16_t Floor = 13, PadLeft = 11, PadRight = 1, Exit = 8, JumpRing = 40;
constexpr int16_t GoalLeft = 96, GoalRight = 97;

struct Patch {
    int firstCol, lastCol;
    int16_t block;
};

struct SolverCase {
    const char* name;
    std::vector<Patch> rows3to8;  // filled in rows 3 to 8 after the floor
    std::vector<Patch> row6;      // single cells on row 6
    int maxTicks;
    bool solvable;
    solver::Outcome outcome;
};

void PrintTo(const SolverCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<int16_t> Grid(const SolverCase& c) {
    std::vector<int16_t> grid(45 * 28, 0);
    auto set = [&grid](int col, int row, int16_t v) {
        grid[static_cast<size_t>(col + 45 * row)] = v;
    };
    for (const Patch& p : c.rows3to8)
        for (int row = 3; row <= 8; ++row)
            for (int col = p.firstCol; col <= p.lastCol; ++col) set(col, row, p.block);
    set(4, 3, PadLeft);
    set(5, 3, PadRight);
    for (const Patch& p : c.row6)
        for (int col = p.firstCol; col <= p.lastCol; ++col) set(col, 6, p.block);
    return grid;
}

class RackSolver : public ::testing::TestWithParam<SolverCase> {};

TEST_P(RackSolver, FindsAWayWhereThereIsOne) {
    const SolverCase& c = GetParam();
    const TempDir dir("solver");
    for (const char* file : {"ground.dat", "TUMBIX.EGL", "TUMBIXH.EGL"})
        fs::copy_file(std::string(PlayDir()) + "/" + file, dir + "/" + file);
    WriteFile(dir + "/rack1.rbl", RackFile(Grid(c)));

    solver::StartWorld(dir, 1);
    ASSERT_EQ(solver::BeginRack(1), "");
    solver::SearchOptions options;
    options.beamWidth = 100;
    options.maxTicks = c.maxTicks;
    const solver::Plan plan = solver::SearchRack(options);
    ASSERT_EQ(plan.solved, c.solvable);
    if (!c.solvable) return;
    EXPECT_EQ(plan.outcome, c.outcome);

    ASSERT_EQ(solver::BeginRack(1), "");
    EXPECT_EQ(solver::PlayPlan(plan.keys), c.outcome);

    solver::SolutionRequest request;
    request.keys = plan.keys;
    request.finalRack = c.outcome == solver::Outcome::Won;
    for (bool sound : {false, true}) {
        solver::SetSound(sound);
        ASSERT_EQ(solver::BeginRack(1), "");
        (sound ? request.soundStarts : request.quietStarts) = solver::TickStarts(plan.keys);
    }
    ASSERT_EQ(request.quietStarts.size(), plan.keys.size());
    const std::string script = solver::SolutionScript(request);
    ASSERT_FALSE(script.empty());
    EXPECT_EQ(script.find("Ctrl+G"), std::string::npos) << "rack 1 needs no go-to-rack key";
    EXPECT_NE(script.find("\n# seed 1\n"), std::string::npos);
}

const SolverCase Cases[] = {
    {"FlatFloorToAnExit",
     {{3, 20, Floor}},
     {{18, 18, Exit}},
     300,
     true,
     solver::Outcome::Completed},
    {"AGapOnlyAJumpCrosses",
     {{3, 10, Floor}, {11, 11, JumpRing}, {14, 20, Floor}},
     {{18, 18, Exit}},
     300,
     true,
     solver::Outcome::Completed},
    {"TheFinalGoal",
     {{3, 20, Floor}},
     {{17, 17, GoalLeft}, {18, 18, GoalRight}},
     300,
     true,
     solver::Outcome::Won},
    {"AnExitBeyondAnyHop",
     {{3, 10, Floor}, {30, 32, Floor}},
     {{31, 31, Exit}},
     80,
     false,
     solver::Outcome::Playing},
};

// A snapshot is a few dozen bytes because states share one copy of the grid
// until a tick changes it (the ball starts on the pad, where Space turns it
// into a springboard); restoring must still bring back the right cells.
TEST(SolverSnapshots, ShareTheGridUntilATickChangesIt) {
    const TempDir dir("solver-snapshots");
    for (const char* file : {"ground.dat", "TUMBIX.EGL", "TUMBIXH.EGL"})
        fs::copy_file(std::string(PlayDir()) + "/" + file, dir + "/" + file);
    WriteFile(dir + "/rack1.rbl", RackFile(Grid(Cases[0])));
    solver::StartWorld(dir, 1);
    ASSERT_EQ(solver::BeginRack(1), "");
    solver::Snapshot start, rolled, spent, spentTwice;
    solver::Save(start);
    solver::StepTick(KeyRight);
    solver::Save(rolled);
    EXPECT_EQ(rolled.grid, start.grid) << "a tick that leaves the grid alone shares it";

    solver::Restore(start);
    solver::StepTick(" ");
    solver::Save(spent);
    EXPECT_NE(spent.grid, start.grid);
    EXPECT_EQ(spent.grid->Cells[4 + 45 * 3], 23);
    solver::StepTick(" ");  // no pad left: nothing changes
    solver::Save(spentTwice);
    EXPECT_EQ(spentTwice.grid, spent.grid);

    const struct {
        const solver::Snapshot* snapshot;
        int16_t left, right;
    } restores[] = {{&rolled, PadLeft, PadRight}, {&spent, 23, 24}, {&start, PadLeft, PadRight},
                    {&spentTwice, 23, 24},        {&spent, 23, 24}, {&start, PadLeft, PadRight}};
    for (const auto& r : restores) {
        solver::Restore(*r.snapshot);
        EXPECT_EQ(RackGrid().Cells[4 + 45 * 3], r.left);
        EXPECT_EQ(RackGrid().Cells[5 + 45 * 3], r.right);
        EXPECT_EQ(GameState().StockA, r.left == PadLeft ? 4 : 3);
    }
    // A tick that changes the live grid after a restore: the next restore of
    // the same snapshot must undo it.
    solver::Restore(start);
    solver::StepTick(" ");
    solver::Restore(start);
    EXPECT_EQ(RackGrid().Cells[4 + 45 * 3], PadLeft);
}

// The distance map on a rack of made-up ground: an exit at column 10 of row
// 5, floor on to column 25 with mud at column 12, a jump block beyond a gap
// at column 30, holes everywhere else. Each pixel costs the cheapest way to
// the exit: 1 a floor pixel, 2 mud, 1000 a hole, a hop the length of its leap.
TEST(DistanceMap, CostsTheCheapestWayToTheGoal) {
    constexpr int16_t FlatBlock = 2, ExitBlock = 3, MudBlock = 4, JumpBlock = 6;
    const TempDir dir("distance-map");
    for (const char* file : {"TUMBIX.EGL", "TUMBIXH.EGL"})
        fs::copy_file(std::string(PlayDir()) + "/" + file, dir + "/" + file);
    std::vector<int16_t> ground(7154, 0);
    const std::pair<int16_t, int16_t> codes[] = {
        {FlatBlock, 1}, {ExitBlock, 4}, {MudBlock, 7}, {JumpBlock, 9}};
    for (const auto& [block, code] : codes)
        for (int p = 0; p < 49; ++p) ground[static_cast<size_t>(block + 146 * p)] = code;
    WriteFile(dir + "/ground.dat", MemoryImage(Words(ground)));
    std::vector<int16_t> grid(45 * 28, 0);
    for (int col = 11; col <= 25; ++col) grid[static_cast<size_t>(col + 45 * 5)] = FlatBlock;
    grid[10 + 45 * 5] = ExitBlock;
    grid[12 + 45 * 5] = MudBlock;
    grid[30 + 45 * 5] = JumpBlock;
    WriteFile(dir + "/rack1.rbl", RackFile(grid));
    solver::StartWorld(dir, 1);
    ASSERT_EQ(solver::BeginRack(1), "");
    const solver::DistanceMap map = solver::BuildDistanceMap(4, {}, false);

    const struct {
        int x, y;
        float cost;
    } cases[] = {
        {70, 38, 0.0f},  // the exit itself
        {77, 38, 1.0f},    {83, 38, 7.0f},
        {84, 38, 9.0f},  // into the mud
        {90, 38, 21.0f},   {91, 38, 22.0f},
        {77, 35, 1.0f},     // the floor's top row, as near as its middle
        {77, 42, 1001.0f},  // a hole under the first floor pixel
        {76, 42, 1000.0f},  // a hole under the exit
        {181, 38, 112.0f},  // the floor's end
        {210, 38, 141.0f},  // the jump block: a leap of 29 from the floor's end
        {216, 38, 147.0f},  // the far side of it: a leap of 35
        {-1, 38, 1e9f},    {320, 38, 1e9f},
    };
    for (const auto& c : cases) EXPECT_EQ(map.At(c.x, c.y), c.cost) << c.x << "," << c.y;

    // With the margins the search uses, the floor's edge rows cost more than
    // its middle row, the exit's rim more than its middle, and a pixel
    // forbidden to the search is a hole.
    const solver::DistanceMap kept = solver::BuildDistanceMap(4);
    EXPECT_EQ(kept.At(73, 38), 0.0f) << "the middle of the exit";
    EXPECT_EQ(kept.At(70, 38), 3.0f) << "the exit's rim by the hole";
    EXPECT_GT(kept.At(100, 35), kept.At(100, 38)) << "the floor's top row";
    EXPECT_GT(kept.At(100, 41), kept.At(100, 38)) << "the floor's bottom row";
    solver::Forbidden mud;
    mud.ForbidCode(7);
    EXPECT_GE(solver::BuildDistanceMap(4, mud, false).At(91, 38), 1000.0f)
        << "beyond the mud only a hole's cost reaches";
}

INSTANTIATE_TEST_SUITE_P(Racks, RackSolver, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<SolverCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
