/*
 * Rotates the grid in place by one step, line by line. Each routine saves the cell that leaves at
 * one edge, shifts the others along and puts the saved cell in at the opposite edge, so no block
 * is lost.
 */
#include "editor/rules/rack_scrolling.h"

#include <cstdint>

#include "editor/state/editor_state.h"

namespace editor {

namespace {
// Column 44 and row 27 stay out of the rotation.
constexpr int16_t LastColumn = 43;
constexpr int16_t LastRow = 26;
}  // namespace

void ScrollLeft() {
    for (int16_t row = 0; row <= LastRow; ++row) {
        const int16_t first = RackCell(0, row);
        // Runs upwards so that a cell is read before it is overwritten: 1 2 3 becomes 2 3 1.
        for (int16_t col = 0; col < LastColumn; ++col) RackCell(col, row) = RackCell(col + 1, row);
        RackCell(LastColumn, row) = first;
    }
}

void ScrollRight() {
    for (int16_t row = 0; row <= LastRow; ++row) {
        const int16_t last = RackCell(LastColumn, row);
        // Runs downwards; upwards would copy column 0 across the whole row.
        for (int16_t col = LastColumn; col > 0; --col) RackCell(col, row) = RackCell(col - 1, row);
        RackCell(0, row) = last;
    }
}

void ScrollUp() {
    for (int16_t col = 0; col <= LastColumn; ++col) {
        const int16_t first = RackCell(col, 0);
        for (int16_t row = 0; row < LastRow; ++row) RackCell(col, row) = RackCell(col, row + 1);
        RackCell(col, LastRow) = first;
    }
}

void ScrollDown() {
    for (int16_t col = 0; col <= LastColumn; ++col) {
        const int16_t last = RackCell(col, LastRow);
        for (int16_t row = LastRow; row > 0; --row) RackCell(col, row) = RackCell(col, row - 1);
        RackCell(col, 0) = last;
    }
}

}  // namespace editor
