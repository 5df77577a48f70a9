// Rack files, the ground file and the start search.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "game/rules/ground_table.h"
#include "game/rules/rack_grid.h"
#include "game/state/game_state.h"
#include "game_fixture.h"
#include "platform/program/program.h"
#include "support/test_support.h"

using namespace game;
using namespace library;

namespace {

using testing_support::Bytes;
using testing_support::MemoryImage;
using testing_support::Words;
using testing_support::WriteFile;

// The fixture makes a private folder current, so the relative file names used below are written
// and read there.
class RackFileTest : public GameTest {};

TEST(RackFileName, NoBlankBeforeTheNumber) {
    EXPECT_EQ(RackFileName(7), "rack7.rbl");
    EXPECT_EQ(RackFileName(10), "rack10.rbl");
    EXPECT_EQ(RackFileName(-2), "rack-2.rbl");
}

TEST(RackGrid, ReadsOutsideTheGridGiveZero) {
    // A grid full of 5 shows that the 0 comes from the bounds check and not from an empty cell.
    // Without that check (45, 0) would read cell (0, 1), since cells are stored row by row, 45 to
    // a row.
    RackGrid().Cells.fill(5);
    const int outside[][2] = {{-1, 0}, {45, 0}, {0, -1}, {0, 28}, {-100, 500}};
    for (const auto& c : outside) EXPECT_EQ(ReadCell(c[0], c[1]), 0) << c[0] << "," << c[1];
    EXPECT_EQ(ReadCell(44, 27), 5);
    WriteCell(45, 3, 9);  // ignored
    WriteCell(44, 27, 9);
    EXPECT_EQ(ReadCell(44, 27), 9);
    // Cell (44, 27) is entry 44 + 45 * 27 = 1259, the last of 1260.
    EXPECT_EQ(RackGrid().Cells[RackCells - 1], 9);
}

TEST_F(RackFileTest, EditorFileFillsAllButTheLastCell) {
    std::vector<int16_t> grid(RackCells, 0);
    for (int i = 0; i < RackCells; ++i)
        grid[static_cast<size_t>(i)] = static_cast<int16_t>(i % 200 - 50);
    WriteFile("rack10.rbl", testing_support::RackFile(grid));
    // The last cell is 9 in the source grid and 77 here, so the 0 expected at the end can be
    // neither a stored nor a leftover value.
    RackGrid().Cells.fill(77);
    EXPECT_EQ(ReadRackFile(10), "");
    EXPECT_EQ(ReadCell(3, 0), grid[3]);
    EXPECT_EQ(ReadCell(5, 2), grid[5 + 90]);
    EXPECT_EQ(ReadCell(43, 27), grid[43 + 45 * 27]);
    EXPECT_EQ(ReadCell(44, 27), 0) << "not stored, so 0 whatever the grid held before";
}

TEST_F(RackFileTest, LongerFilesAreCutAtTheGrid) {
    // The grid has 1260 cells; the 140 words beyond them must be dropped, not written past its
    // end.
    std::vector<int16_t> words(1400, 3);
    WriteFile("RACK2.RBL", MemoryImage(Words(words)));
    EXPECT_EQ(ReadRackFile(2), "");
    EXPECT_EQ(ReadCell(44, 27), 3);
}

// One file image and the message ReadRackFile must return for it.
struct RackFileCase {
    const char* name;
    Bytes bytes;
    const char* message;  // "" when the rack is read
};

// A rack image whose data are `dataBytes` bytes of the pattern 1, 2, 3 ...,
// behind the length field `length`.
Bytes RackImage(size_t dataBytes, uint16_t length) {
    std::vector<int16_t> words(dataBytes / 2);
    for (size_t i = 0; i < words.size(); ++i) words[i] = static_cast<int16_t>(1 + i % 100);
    Bytes image = MemoryImage(Words(words));
    // The length field sits in bytes 5 and 6, low byte first: 2518 is stored as 0xD6, 0x09.
    // Overwriting it lets the header disagree with the data that follow.
    image[5] = static_cast<uint8_t>(length & 0xFF);
    image[6] = static_cast<uint8_t>(length >> 8);
    return image;
}

TEST_F(RackFileTest, MissingAndDamagedFilesAreNamedWholeGridsAreRead) {
    Bytes otherMarker = RackImage(2518, 2518);
    otherMarker[0] = 0x00;
    otherMarker[1] = 0x12;
    // The reader needs as many data bytes as the length field says, but at most the grid's 2520.
    // So 2518 bytes under a length of 2520 are too few, while 2520 bytes under 65535 are enough. A
    // length of 0 is a valid rack of zeros, and the first byte is not checked.
    const RackFileCase cases[] = {
        {"empty", {}, "Input past end of file: rack3.rbl"},
        {"three bytes", {0xFD, 0, 0}, "Input past end of file: rack3.rbl"},
        {"header only", {0xFD, 0, 0, 0, 0, 0xD6, 0x09}, "Input past end of file: rack3.rbl"},
        {"data cut short", RackImage(100, 2518), "Input past end of file: rack3.rbl"},
        {"one byte short of the grid", RackImage(2518, 2520), "Input past end of file: rack3.rbl"},
        {"saved by the editor", RackImage(2518, 2518), ""},
        {"another first byte", otherMarker, ""},
        {"length 2521, whole grid", RackImage(2520, 2521), ""},
        {"length 65535, whole grid", RackImage(2520, 65535), ""},
        {"length 0", RackImage(0, 0), ""},
    };
    // This has to come before the loop, which creates the file.
    EXPECT_EQ(ReadRackFile(3), "File not found: rack3.rbl");
    for (const RackFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("rack3.rbl", c.bytes);
        // The value -7 occurs neither in the pattern 1 to 100 nor as filler, so it shows whether a
        // refused file touched the grid.
        RackGrid().Cells.fill(-7);
        EXPECT_EQ(ReadRackFile(3), c.message);
        if (*c.message) {
            EXPECT_EQ(ReadCell(5, 5), -7) << "a refused file leaves the grid as it was";
        } else {
            // Seven header bytes come off and two bytes make a cell: 2518 data bytes fill 1259
            // cells, and the rest must read 0.
            const size_t stored = std::min<size_t>(c.bytes.size() - 7, 2520) / 2;
            for (int i = 0; i < RackCells; ++i)
                ASSERT_EQ(RackGrid().Cells[static_cast<size_t>(i)],
                          static_cast<size_t>(i) < stored ? 1 + i % 100 : 0)
                    << i;
        }
    }
}

// These names exist but are no regular files, which gives a different message from a missing one.
// Merely opening the pipe for reading would wait for a writer, so the test would hang if the
// reader tried it.
TEST_F(RackFileTest, FilesThatAreNotFilesCannotBeRead) {
    std::filesystem::create_directory("rack4.rbl");
    std::filesystem::create_symlink("/dev/null", "rack5.rbl");
    ASSERT_EQ(mkfifo("rack6.rbl", 0644), 0);
    for (int16_t rack : {4, 5, 6})
        EXPECT_EQ(ReadRackFile(rack), "Path/File access error: " + RackFileName(rack));
}

// The table holds 146 * 7 * 7 = 7154 codes with the block varying fastest, so 100 words cover
// pixel (0, 0) of blocks 0 to 99 only. Filling with 9 first shows that uncovered codes are
// cleared. Block 145 at (6, 6) is the last entry, 7153.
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
    // A length field beyond the table, with the whole table there, is not short.
    Bytes whole = MemoryImage(Words(std::vector<int16_t>(7154, 5)));
    whole[5] = 0xFF;
    whole[6] = 0xFF;
    WriteFile("ground.dat", whole);
    LoadGroundTable();
    EXPECT_EQ(GroundCodeAt(145, 6, 6), 5);
}

TEST_F(RackFileTest, MissingOrDamagedGroundFileEndsTheProgram) {
    Bytes shortFile = MemoryImage(Words(std::vector<int16_t>(7154, 1)));
    // Only the data are cut; the length field still promises the whole table.
    shortFile.resize(500);
    Bytes badMarker = MemoryImage(Words(std::vector<int16_t>(7154, 1)));
    // Unlike in a rack file, a wrong first byte is refused here.
    badMarker[0] = 0;
    for (const Bytes& bytes : {shortFile, badMarker}) {
        WriteFile("ground.dat", bytes);
        // The end of the program arrives as an exception, so the test can catch it and look at the
        // status.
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
    // Only block 0 at pixel (0, 0) holds 0, so reading 0 proves the fallback. Unchecked, block 146
    // would land on entry 146, which holds 1.
    table[0] = 0;
    EXPECT_EQ(GroundCodeAt(-4, 0, 0), 0);
    EXPECT_EQ(GroundCodeAt(146, 0, 0), 0);
    table[3 + 146 * (2 + 7 * 5)] = 8;
    EXPECT_EQ(GroundCodeAt(3, 2, 5), 8);
}

// The cells to set on an empty grid and the ball position expected; x and y count only when a
// start is found.
struct StartCase {
    const char* name;
    std::vector<std::array<int16_t, 3>> cells;  // col, row, value
    bool found;
    float x, y;
};

// Blocks 1 to 43 except 13 and 14 can be a start, scanned row by row inside the border. The ball
// is put at 7 * col + 6 and 7 * row + 6, so column 5, row 3 gives (41, 27).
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
