// The mouse in the real editor through the input script's pointer lines: what
// it leaves in the grid is what Ctrl-S writes.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>

#include "editor_script.h"

namespace ts = testing_support;
using namespace editor_script;

namespace {

// One script and the rack it must leave. Grid cells are 7 pixels wide and high, so pointer 17 17
// is cell (2, 2) and pointer 24 17 is cell (3, 2). In the strip, x 10 falls in slot 2, which
// starts at 8.
struct PointerCase {
    const char* name;
    const char* lines;  // script lines after the start; Ctrl+S and Ctrl+X follow
    // The whole expected rack, not just the cells of interest: StoredWith makes the rest 0, so a
    // stray block fails the case too.
    std::vector<Cell> cells;
};

// Pixels: cell (5, 3) is at 35..41, 21..27; slot i of the strip at
// 8(i - 1) from y 182 on.
const PointerCase PointerCases[] = {
    {"a click places the block last typed",
     "type Q\npointer 38 24\nclick left\n",
     {{1, 1, 19}, {5, 3, 19}}},
    {"a strip slot chooses the block",
     "pointer 10 185\nclick left\npointer 38 24\nclick left\n",
     {{5, 3, 20}}},
    {"with nothing chosen a click moves the cursor",
     "pointer 38 24\nclick left\ntype Q\n",
     {{5, 3, 19}}},
    {"dragging paints",
     "pointer 3 185\nclick left\npointer 17 17\npress left\npointer 24 17\npointer 31 17\n"
     "release left\npointer 38 17\n",
     {{2, 2, 19}, {3, 2, 19}, {4, 2, 19}}},
    {"the right button erases",
     "type QWE\npointer 10 10\npress right\npointer 17 10\nrelease right\n",
     {{3, 1, 21}}},
    {"the wheel towards the user is the next set",
     "wheel -1\npointer 3 185\nclick left\npointer 38 24\nclick left\n",
     {{5, 3, 8}}},
    {"the wheel away is the set before", "wheel 2\ntype Q\n", {{1, 1, 115}}},
    {"the border and the strip's empty slots draw nothing",
     "type Q\npointer 2 100\nclick left\npointer 316 24\nclick left\npointer 315 185\n"
     "click left\npointer 38 24\nclick left\n",
     {{1, 1, 19}, {5, 3, 19}}},
    {"a stroke is one undo",
     "type Q\npointer 17 17\npress left\npointer 24 17\npointer 31 17\nrelease left\ntype W\n"
     "key Ctrl+Z Ctrl+Z\n",
     {{1, 1, 19}}},
    {"a stroke undone and done again",
     "pointer 3 185\nclick left\npointer 17 17\npress left\npointer 24 17\nrelease left\n"
     "key Ctrl+Z Ctrl+Y\n",
     {{2, 2, 19}, {3, 2, 19}}},
    {"keys and clicks in the order they came",
     "pointer 38 24\nclick left\ntype Q\npointer 10 185\nclick left\npointer 52 24\nclick left\n"
     "type E\n",
     {{5, 3, 19}, {7, 3, 21}}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PointerCase. It makes a failure show the case's name instead of raw bytes.
void PrintTo(const PointerCase& c, std::ostream* out) {
    *out << c.name;
}

class PointerScript : public ::testing::TestWithParam<PointerCase> {};

// In the case with one undo per stroke, the first Ctrl+Z takes back the W and the second the whole
// three-cell stroke, which leaves just the 19 typed at (1, 1).
TEST_P(PointerScript, LeavesTheGridThatIsSaved) {
    const PointerCase& c = GetParam();
    const ts::TempDir dir = FixtureDir("editor-pointer");
    // The wait before Ctrl+X gives the save its time, so that leaving finds no unsaved changes to
    // ask about.
    const auto run =
        RunEditor(dir, std::string(Start) + c.lines + "wait 1\nkey Ctrl+S\nwait 1\nkey Ctrl+X\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(StoredCells(dir + "/RACK1.rbl"), StoredWith(c.cells));
}

INSTANTIATE_TEST_SUITE_P(Lines, PointerScript, ::testing::ValuesIn(PointerCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // Parameter names may hold only letters, digits and underscores, so
                             // "dragging paints" becomes dragging_paints. Two cases must not end
                             // up with the same name after this.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
