// The rack solver on small racks of the shipped blocks: it finds the way when
// there is one (over a gap only by a jump), plays it back alike, writes a
// script for it, and gives up where no way exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "tools/solver/beam_search.h"
#include "tools/solver/solution_script.h"
#include "tools/solver/solver_world.h"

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
    const std::string dir = MakeTempDir("solver");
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
    fs::remove_all(dir);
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

INSTANTIATE_TEST_SUITE_P(Racks, RackSolver, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<SolverCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
