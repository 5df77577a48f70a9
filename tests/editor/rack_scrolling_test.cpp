/*
 * Checks that the four scrolls rotate columns 0 to 43 and rows 0 to 26 of the shared grid, with
 * wrap-around, and leave column 44 and row 27 alone. FillGrid gives each cell a number that tells
 * its place, and Original computes that number again, so a test can tell where a block came from.
 * Scrolls change the shared state, so each run starts with FillGrid.
 */
#include "editor/rules/rack_scrolling.h"

#include <gtest/gtest.h>

#include <functional>

#include "editor/state/editor_state.h"

using namespace editor;
using namespace library;

namespace {

// Fills columns 0..44 and rows 0..27 with distinct numbers.
void FillGrid() {
    ResetEditorState();
    // Columns stay below 100, so no two cells share a number: (5, 3) holds 1305, and the largest,
    // 3744, fits an int16_t.
    for (int16_t row = 0; row < RackRows; ++row)
        for (int16_t col = 0; col < RackColumns; ++col)
            RackCell(col, row) = static_cast<int16_t>(1000 + 100 * row + col);
}

int16_t Original(int col, int row) {
    return static_cast<int16_t>(1000 + 100 * row + col);
}

struct ScrollCase {
    const char* name;
    void (*scroll)();
    // Where the block now in (col, row) of the rotated area came from.
    std::function<std::pair<int, int>(int, int)> source;
};

TEST(RackScrolling, RotatesColumnsZeroTo43AndRowsZeroTo26Only) {
    const ScrollCase cases[] = {
        {"left", ScrollLeft,
         [](int c, int r) {
             return std::pair{(c + 1) % 44, r};
         }},
        {"right", ScrollRight,
         [](int c, int r) {
             // Adding 43 steps back one column modulo 44 without a negative remainder: column 0
             // takes from column 43.
             return std::pair{(c + 43) % 44, r};
         }},
        {"up", ScrollUp,
         [](int c, int r) {
             return std::pair{c, (r + 1) % 27};
         }},
        {"down", ScrollDown,
         [](int c, int r) {
             // Likewise 26 is one row back modulo 27, so row 0 takes from row 26.
             return std::pair{c, (r + 26) % 27};
         }},
    };
    for (const ScrollCase& sc : cases) {
        SCOPED_TRACE(sc.name);
        FillGrid();
        sc.scroll();
        for (int row = 0; row < RackRows; ++row) {
            for (int col = 0; col < RackColumns; ++col) {
                int16_t expected = Original(col, row);
                // Outside the rotated area the expected value stays the cell's own original.
                if (col <= 43 && row <= 26) {
                    auto [fromCol, fromRow] = sc.source(col, row);
                    expected = Original(fromCol, fromRow);
                }
                ASSERT_EQ(RackCell(static_cast<int16_t>(col), static_cast<int16_t>(row)), expected)
                    << col << "," << row;
            }
        }
    }
}

TEST(RackScrolling, AFullTurnBringsTheRackBack) {
    const struct {
        void (*scroll)();
        int turns;
    } cases[] = {{ScrollLeft, 44}, {ScrollRight, 44}, {ScrollUp, 27}, {ScrollDown, 27}};
    for (const auto& c : cases) {
        FillGrid();
        // A copy, not a reference, so the scrolls below do not alter it.
        const auto before = EditorState().RackGrid;
        for (int i = 0; i < c.turns; ++i) {
            c.scroll();
            // Before the last turn the grid must still differ, which rules out a scroll that does
            // nothing or comes round too early.
            if (i + 1 < c.turns) {
                ASSERT_NE(EditorState().RackGrid, before);
            }
        }
        EXPECT_EQ(EditorState().RackGrid, before);
    }
}

TEST(RackScrolling, LeftTwiceShowsFormerColumnOneInColumn43) {
    FillGrid();
    ScrollLeft();
    EXPECT_EQ(RackCell(0, 5), Original(1, 5));
    EXPECT_EQ(RackCell(43, 5), Original(0, 5));
    ScrollLeft();
    // The first scroll brought former column 1 to column 0, and the second wraps it round to
    // column 43: 1501 in row 5.
    EXPECT_EQ(RackCell(43, 5), Original(1, 5));
}

}  // namespace
