/*
 * Types into the real editor through key scripts and judges it by the rack file it leaves behind.
 * Each case gets its own fixture folder, starts with Start, presses its keys, saves with Ctrl+S
 * and leaves with Ctrl+X. One suite checks which blocks the drawing keys store and where, the
 * other how the scroll keys turn the whole grid.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>

#include "editor_script.h"

namespace ts = testing_support;
using namespace editor_script;

namespace {

// The cells are those left non-zero at the end; StoredWith fills in 0 for the others, so a stray
// block fails the case too.
struct DrawingCase {
    const char* name;
    const char* keys;  // script lines after the start; Ctrl+S and Ctrl+X follow
    std::vector<Cell> cells;
};

// The cursor starts at column 1, row 1 in set 1, and each block drawn moves it one column right.
// Keys that change the set take up no cell: "2zM5zG3q7]" draws 8 and 93 from set 2, 8 and 100 from
// set 5, 44 from set 3 and 141 from set 7. In "enter and backspace", Enter goes to set 2, and two
// Backspaces go through 1 to 7, where q is 128.
const DrawingCase DrawingCases[] = {
    {"set one capitals", "type QWE\n", {{1, 1, 19}, {2, 1, 20}, {3, 1, 21}}},
    {"small letters like capitals", "type qwe\n", {{1, 1, 19}, {2, 1, 20}, {3, 1, 21}}},
    {"eight and slash change nothing", "type q8/w\n", {{1, 1, 19}, {2, 1, 20}}},
    {"sets by digit",
     "type 2zM5zG3q7]\n",
     {{1, 1, 8}, {2, 1, 93}, {3, 1, 8}, {4, 1, 100}, {5, 1, 44}, {6, 1, 141}}},
    {"enter and backspace",
     "key Enter\ntype z\nkey Backspace Backspace\ntype q\n",
     {{1, 1, 8}, {2, 1, 128}}},
    {"enter after seven is one", "type 7\nkey Enter\ntype q\n", {{1, 1, 19}}},
    {"last column wraps on its row", "key Down Left\ntype qw\n", {{43, 2, 19}, {1, 2, 20}}},
    {"space erases", "type qwe\nkey Home Right Space\n", {{1, 1, 19}, {3, 1, 21}}},
    {"end is column one row 25", "key End\ntype q\nkey Up\ntype w\n", {{1, 25, 19}, {2, 24, 20}}},
    {"up from row one is row 25", "key Up Right\ntype e\n", {{2, 25, 21}}},
    {"common keys in every set",
     "type ,.-4,.-6,.-\n",
     {{1, 1, 11},
      {2, 1, 1},
      {3, 1, 13},
      {4, 1, 11},
      {5, 1, 1},
      {6, 1, 13},
      {7, 1, 11},
      {8, 1, 1},
      {9, 1, 13}}},
};

// GoogleTest finds this by its name and parameter type, and prints the case's name in place of its
// raw bytes.
void PrintTo(const DrawingCase& c, std::ostream* out) {
    *out << c.name;
}

class DrawingScript : public ::testing::TestWithParam<DrawingCase> {};

TEST_P(DrawingScript, PutsTheBlocksIntoTheSavedRack) {
    const DrawingCase& c = GetParam();
    const ts::TempDir dir = FixtureDir("editor-draw");
    // The wait gives the save time to finish before the editor is told to leave.
    const auto run =
        RunEditor(dir, std::string(Start) + c.keys + "key Ctrl+S\nwait 1\nkey Ctrl+X\n");
    EXPECT_EQ(run.status, 0) << run.output;
    const ts::Bytes bytes = ts::ReadBytes(dir + "/RACK1.rbl");
    // 7 bytes of header and 1259 cells of 2 bytes make 2525. A shorter file stops here, before the
    // header is read.
    ASSERT_EQ(bytes.size(), 2525u);
    // The last two header bytes, low byte first, are 0x09D6 = 2518, the size of the cells in
    // bytes.
    EXPECT_EQ(ts::Bytes(bytes.begin(), bytes.begin() + 7),
              (ts::Bytes{0xFD, 0, 0, 0, 0, 0xD6, 0x09}));
    EXPECT_EQ(StoredCells(dir + "/RACK1.rbl"), StoredWith(c.cells));
}

INSTANTIATE_TEST_SUITE_P(Keys, DrawingScript, ::testing::ValuesIn(DrawingCases),
                         [](const auto& info) {
                             // Test names may hold letters, digits and underscores, so "set one
                             // capitals" becomes "set_one_capitals". Names that differ just in
                             // other characters would clash.
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

struct ScrollScriptCase {
    const char* key;
    int dCol, dRow;  // where a block moves
};

void PrintTo(const ScrollScriptCase& c, std::ostream* out) {
    *out << "key " << c.key;
}

class ScrollScript : public ::testing::TestWithParam<ScrollScriptCase> {};

TEST_P(ScrollScript, RotatesTheHiddenEdgesIntoView) {
    const ScrollScriptCase& c = GetParam();
    const ts::TempDir dir = FixtureDir("editor-scroll");
    std::vector<int16_t> grid(1260, 0);
    // Rows are 45 cells long, so column 7 of row 27 is cell 7 + 45 * 27 = 1222.
    auto at = [](int col, int row) { return static_cast<size_t>(col + 45 * row); };
    // Gives these cells the distinct numbers 1 to 1188, so that any cell that lands in the wrong
    // place shows up.
    for (int row = 0; row <= 26; ++row)
        for (int col = 0; col <= 43; ++col)
            grid[at(col, row)] = static_cast<int16_t>(1 + col + 44 * row);
    grid[at(44, 3)] = -1;  // column 44 and row 27 stay where they are
    grid[at(7, 27)] = -2;
    ts::WriteFile(dir + "/rack1.rbl", ts::RackFile(grid));
    const auto run =
        RunEditor(dir, std::string(Start) + "key " + c.key + "\nkey Ctrl+S\nwait 1\nkey Ctrl+X\n");
    EXPECT_EQ(run.status, 0) << run.output;
    // Starts from the old grid so that column 44 and row 27 keep their values; the last of the
    // 1260 cells is not stored in the file.
    std::vector<int16_t> expected(grid.begin(), grid.begin() + 1259);
    // Adding 44 or 27 first keeps the remainder from going negative: key "9" moves column 0 to (0
    // - 1 + 44) % 44 = 43.
    for (int row = 0; row <= 26; ++row)
        for (int col = 0; col <= 43; ++col)
            expected[at((col + c.dCol + 44) % 44, (row + c.dRow + 27) % 27)] = grid[at(col, row)];
    EXPECT_EQ(StoredCells(dir + "/rack1.rbl"), expected);
    EXPECT_EQ(RackFileCount(dir), 1);  // the existing name was reused
}

std::string ScrollName(const ::testing::TestParamInfo<ScrollScriptCase>& info) {
    // Picked by position, so the order must match that of the values listed below.
    static const char* const names[] = {"left", "right", "up", "down"};
    return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(Keys, ScrollScript,
                         ::testing::Values(ScrollScriptCase{"9", -1, 0},
                                           ScrollScriptCase{"0", 1, 0},
                                           ScrollScriptCase{"(", 0, -1},
                                           ScrollScriptCase{")", 0, 1}),
                         ScrollName);

}  // namespace
