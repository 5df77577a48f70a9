// The route check (F6) in the real editor: the solver's line over the rack,
// the result and the warnings in a box, and the rack back after any key.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "editor_script.h"
#include "support/png_shot.h"

namespace ts = testing_support;
using namespace editor_script;

namespace {

const std::string CheckLines =
    "shot shot-before.png\nkey F6\nwait 5\nshot shot-box.txt\nkey Enter\nwait 1\n"
    "shot shot-line.png\nkey a\nwait 1\nshot shot-back.png\nkey Ctrl+X\n";
// The same, a click bringing the rack back (the pointer's move alone does not).
const std::string CheckLinesWithClick =
    "shot shot-before.png\nkey F6\nwait 5\nshot shot-box.txt\nkey Enter\nwait 1\n"
    "pointer 100 100\nwait 1\nshot shot-line.png\nclick left\nwait 1\nshot shot-back.png\n"
    "key Ctrl+X\n";

ts::Shot Read(const std::string& path) {
    const ts::Shot shot = ts::ReadShot(path);
    EXPECT_TRUE(shot.error.empty()) << path << ": " << shot.error;
    return shot;
}

int TicksInBox(const std::string& text) {
    const std::string flat = ts::ReadText(text);
    const size_t at = flat.find("Finished in ");
    return at == std::string::npos ? -1 : std::stoi(flat.substr(at + 12));
}

class ShippedRackCheck : public ::testing::TestWithParam<int> {};

// The line is as quick as the campaign's, drawn in white over the rack, and
// the rack comes back as it was.
TEST_P(ShippedRackCheck, FindsALineAsQuickAsTheCampaigns) {
    const int rack = GetParam();
    const ts::TempDir dir = ShippedFolder("editor-route");
    const std::string go =
        rack == 1 ? ""
                  : "key Ctrl+G\nwait 1\ntype " + std::to_string(rack) + "\nkey Enter\nwait 1\n";
    const auto run = RunEditor(dir, std::string(Start) + go + CheckLines, {"--seed", "1"});
    EXPECT_EQ(run.status, 0) << run.output;
    const int ticks = TicksInBox(dir + "/shot-box.txt");
    EXPECT_GT(ticks, 0) << ts::ReadText(dir + "/shot-box.txt");
    EXPECT_LE(ticks, SolutionTicks(rack));
    const ts::Shot before = Read(dir + "/shot-before.png");
    const ts::Shot line = Read(dir + "/shot-line.png");
    // Over the rack, but for the cursor's cell, which the shot before shows.
    int drawn = 0;
    for (int y = 7; y < 182; ++y)
        for (int x = 7; x < 308; ++x) {
            if ((x < 14 && y < 14) || before.At(x, y) == line.At(x, y)) continue;
            ++drawn;
            EXPECT_EQ(line.At(x, y), 15) << "pixel " << x << ", " << y;
        }
    EXPECT_GT(drawn, ticks / 4);
    EXPECT_EQ(Read(dir + "/shot-back.png").pixels, before.pixels);
}

// A start, an exit first, a long rack with gems, the final goal.
INSTANTIATE_TEST_SUITE_P(Racks, ShippedRackCheck, ::testing::Values(1, 8, 24, 45),
                         [](const auto& info) { return "rack" + std::to_string(info.param); });

// Racks made to show a warning: cells (col, row, block) over filled areas of
// plain floor.
struct Area {
    int col0, col1, row0, row1;
};
struct WarningCase {
    const char* name;
    std::vector<Area> floor;
    std::vector<Cell> cells;
    const char* says;
};

constexpr int16_t Floor = 13;
constexpr int16_t PadLeft = 11;
constexpr int16_t PadRight = 1;
constexpr int16_t Exit = 8;
constexpr int16_t Jump = 40;
constexpr int16_t GemLeft = 34;
constexpr int16_t GemRight = 35;
constexpr int16_t FinalGoalLeft = 96;
constexpr int16_t FinalGoalRight = 97;

const WarningCase WarningCases[] = {
    // Plain floor is no start block, nor is the final goal.
    {"no start block",
     {{3, 20, 4, 7}},
     {{10, 5, FinalGoalLeft}, {11, 5, FinalGoalRight}},
     "There is no start block"},
    {"no exit",
     {{3, 20, 4, 7}},
     {{4, 5, PadLeft}, {5, 5, PadRight}},
     "No way found.  No exit can be reached from the start."},
    {"an exit beyond the void",
     {{3, 10, 4, 7}, {30, 35, 4, 7}},
     {{4, 5, PadLeft}, {5, 5, PadRight}, {33, 5, Exit}},
     "No way found.  No exit can be reached from the start."},
    // The road round the bend is ten times as long as the hop over the gap.
    {"a springboard over the bend",
     {{3, 10, 4, 7}, {15, 19, 4, 7}, {3, 6, 8, 24}, {3, 19, 21, 24}, {15, 19, 8, 24}},
     {{4, 5, PadLeft},
      {5, 5, PadRight},
      {10, 5, Jump},
      {10, 6, Jump},
      {18, 5, Exit},
      {18, 6, Exit}},
     "A springboard skips most of the route"},
    // The bend runs down beside the gap, under a gem at its edge: the gem
    // leaves a pad, and a stock spent on that pad makes a springboard that
    // hops the gap. Without the gem the ball still goes round.
    {"a gem over the bend",
     {{3, 10, 4, 7}, {9, 10, 8, 24}, {9, 19, 21, 24}, {15, 19, 4, 24}},
     {{4, 5, PadLeft},
      {5, 5, PadRight},
      {9, 7, GemLeft},
      {10, 7, GemRight},
      {18, 5, Exit},
      {18, 6, Exit}},
     "A gem skips most of the route"},
};

void PrintTo(const WarningCase& c, std::ostream* out) {
    *out << c.name;
}

class RouteWarning : public ::testing::TestWithParam<WarningCase> {};

TEST_P(RouteWarning, IsInTheBox) {
    const WarningCase& c = GetParam();
    const ts::TempDir dir = ShippedFolder("editor-route-warning");
    std::vector<Cell> cells;
    for (const Area& a : c.floor)
        for (int col = a.col0; col <= a.col1; ++col)
            for (int row = a.row0; row <= a.row1; ++row) cells.push_back({col, row, Floor});
    cells.insert(cells.end(), c.cells.begin(), c.cells.end());
    std::vector<int16_t> grid = StoredWith(cells);
    grid.push_back(0);  // the last cell, which the file does not store
    ts::WriteFile(dir + "/rack1.rbl", ts::RackFile(grid));
    const auto run = RunEditor(dir, std::string(Start) + CheckLinesWithClick, {"--seed", "1"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(ShotShows(dir + "/shot-box.txt", c.says)) << ts::ReadText(dir + "/shot-box.txt");
    EXPECT_EQ(Read(dir + "/shot-back.png").pixels, Read(dir + "/shot-before.png").pixels);
}

INSTANTIATE_TEST_SUITE_P(Racks, RouteWarning, ::testing::ValuesIn(WarningCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
