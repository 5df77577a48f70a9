// Rack files, the ground file and the start search.
#include <gtest/gtest.h>

#include "game/game_state.h"
#include "game/ground_table.h"
#include "game/rack_grid.h"
#include "game_fixture.h"
#include "platform/platform.h"
#include "support/test_support.h"

namespace {

using testing_support::Bytes;
using testing_support::MemoryImage;
using testing_support::Words;
using testing_support::WriteFile;

class RackFileTest : public GameTest {};

TEST(RackFileName, NoBlankBeforeTheNumber) {
    EXPECT_EQ(RackFileName(7), "rack7.rbl");
    EXPECT_EQ(RackFileName(10), "rack10.rbl");
    EXPECT_EQ(RackFileName(-2), "rack-2.rbl");
}

TEST(RackGrid, ReadsOutsideTheGridGiveZero) {
    RackGrid().Cells.fill(5);
    const int outside[][2] = {{-1, 0}, {45, 0}, {0, -1}, {0, 28}, {-100, 500}};
    for (const auto& c : outside) EXPECT_EQ(ReadCell(c[0], c[1]), 0) << c[0] << "," << c[1];
    EXPECT_EQ(ReadCell(44, 27), 5);
    WriteCell(45, 3, 9);  // ignored
    WriteCell(44, 27, 9);
    EXPECT_EQ(ReadCell(44, 27), 9);
    EXPECT_EQ(RackGrid().Cells[RackCells - 1], 9);
}

TEST_F(RackFileTest, EditorFileFillsAllButTheLastCell) {
    std::vector<int16_t> grid(RackCells, 0);
    for (int i = 0; i < RackCells; ++i)
        grid[static_cast<size_t>(i)] = static_cast<int16_t>(i % 200 - 50);
    WriteFile("rack10.rbl", testing_support::RackFile(grid));
    RackGrid().Cells.fill(77);
    EXPECT_EQ(ReadRackFile(10), "");
    EXPECT_EQ(ReadCell(3, 0), grid[3]);
    EXPECT_EQ(ReadCell(5, 2), grid[5 + 90]);
    EXPECT_EQ(ReadCell(43, 27), grid[43 + 45 * 27]);
    EXPECT_EQ(ReadCell(44, 27), 0) << "not stored, so 0 whatever the grid held before";
}

TEST_F(RackFileTest, LongerFilesAreCutAtTheGrid) {
    std::vector<int16_t> words(1400, 3);
    WriteFile("RACK2.RBL", MemoryImage(Words(words)));
    EXPECT_EQ(ReadRackFile(2), "");
    EXPECT_EQ(ReadCell(44, 27), 3);
}

struct BadRackCase {
    const char* name;
    Bytes bytes;
    const char* message;
};

TEST_F(RackFileTest, MissingAndDamagedFilesAreNamed) {
    Bytes shortFile = MemoryImage(Words(std::vector<int16_t>(1259, 2)));
    shortFile.resize(100);
    Bytes badMarker = MemoryImage(Words(std::vector<int16_t>(1259, 2)));
    badMarker[0] = 0xFC;
    const BadRackCase cases[] = {
        {"short", shortFile, "Rack file too short: rack3.rbl"},
        {"bad marker", badMarker, "Not a rack file: rack3.rbl"},
    };
    EXPECT_EQ(ReadRackFile(3), "File not found: rack3.rbl");
    for (const BadRackCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("rack3.rbl", c.bytes);
        EXPECT_EQ(ReadRackFile(3), c.message);
    }
}

TEST_F(RackFileTest, GroundFileShorterOrLongerThanTheTable) {
    std::vector<int16_t> few(100, 4);
    WriteFile("ground.dat", MemoryImage(Words(few)));
    GameAssets().GroundTable.fill(9);
    LoadGroundTable();
    EXPECT_EQ(GroundCodeAt(99, 0, 0), 4);
    EXPECT_EQ(GroundCodeAt(100, 0, 0), 0) << "codes the file does not cover are 0";
    std::vector<int16_t> many(8000, 6);
    WriteFile("ground.dat", MemoryImage(Words(many)));
    LoadGroundTable();
    EXPECT_EQ(GroundCodeAt(145, 6, 6), 6);
}

TEST_F(RackFileTest, MissingOrDamagedGroundFileEndsTheProgram) {
    Bytes shortFile = MemoryImage(Words(std::vector<int16_t>(7154, 1)));
    shortFile.resize(500);
    Bytes badMarker = MemoryImage(Words(std::vector<int16_t>(7154, 1)));
    badMarker[0] = 0;
    for (const Bytes& bytes : {shortFile, badMarker}) {
        WriteFile("ground.dat", bytes);
        try {
            LoadGroundTable();
            ADD_FAILURE() << "a damaged ground.dat was accepted";
        } catch (const platform::ProgramExit& e) {
            EXPECT_NE(e.status, 0);
        }
    }
    std::remove("ground.dat");
    EXPECT_THROW(LoadGroundTable(), platform::ProgramExit);
}

TEST(GroundTable, BlocksWithoutAMapReadAsBlockZero) {
    auto& table = GameAssets().GroundTable;
    table.fill(1);
    table[0] = 0;
    EXPECT_EQ(GroundCodeAt(-4, 0, 0), 0);
    EXPECT_EQ(GroundCodeAt(146, 0, 0), 0);
    table[3 + 146 * (2 + 7 * 5)] = 8;
    EXPECT_EQ(GroundCodeAt(3, 2, 5), 8);
}

struct StartCase {
    const char* name;
    std::vector<std::array<int16_t, 3>> cells;  // col, row, value
    bool found;
    float x, y;
};

TEST(StartSearch, FirstEligibleBlockInScanOrder) {
    const StartCase cases[] = {
        {"column 5, row 3", {{5, 3, 2}}, true, 41, 27},
        {"13 and 14 are passed over", {{3, 2, 13}, {4, 2, 14}, {9, 2, 7}}, true, 69, 20},
        {"rows before columns", {{30, 2, 5}, {2, 4, 5}}, true, 216, 20},
        {"43 is eligible", {{1, 1, 43}}, true, 13, 13},
        {"44 and above are not", {{1, 1, 44}, {2, 1, 141}, {3, 1, 2}}, true, 27, 13},
        {"the last visible cell", {{43, 26, 1}}, true, 307, 188},
        {"the border is never a start",
         {{0, 5, 2}, {44, 5, 2}, {5, 0, 2}, {5, 27, 2}},
         false,
         0,
         0},
        {"only 13, 14, big and negative numbers",
         {{1, 1, 13}, {2, 1, 14}, {3, 1, 99}, {4, 1, -2}},
         false,
         0,
         0},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearRackGrid();
        for (const auto& cell : c.cells) WriteCell(cell[0], cell[1], cell[2]);
        float x = -1, y = -1;
        EXPECT_EQ(SearchStart(x, y), c.found);
        if (c.found) {
            EXPECT_EQ(x, c.x);
            EXPECT_EQ(y, c.y);
        }
    }
}

}  // namespace
