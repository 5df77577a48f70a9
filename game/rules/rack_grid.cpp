/*
 * Holds the current rack's cells, fills them from a file or from memory, and finds where the ball
 * begins. Changes to the cells here also raise the Writes count. LoadedRack and RackCompleted in
 * the game state are set along with the grid when a whole rack is taken in.
 */
#include "game/rules/rack_grid.h"

#include <array>

#include "game/state/game_state.h"
#include "library/files/rack_file.h"

using library::LoadRackFile;
using library::RackCells;
using library::RackColumns;
using library::RackFileName;
using library::RackFileRead;
using library::RackRows;

namespace game {

namespace {

bool Inside(int col, int row) {
    return col >= 0 && col < RackColumns && row >= 0 && row < RackRows;
}

// Blocks 1 to 43 can carry a start, except 13 and 14.
bool EligibleStart(int16_t v) {
    return v >= 1 && v <= 43 && v != 13 && v != 14;
}
}  // namespace

void WriteCell(int col, int row, int16_t value) {
    if (!Inside(col, row)) return;
    RackGridRecord& grid = RackGrid();
    grid.Cells[static_cast<size_t>(col + RackColumns * row)] = value;
    // Counts accepted writes, even of an equal value; a write outside the grid leaves it alone.
    ++grid.Writes;
}

void ClearRackGrid() {
    RackGridRecord& grid = RackGrid();
    grid.Cells.fill(0);
    ++grid.Writes;
}

std::string ReadRackFile(int32_t rackNumber) {
    // Reads into a local copy, so a fault part way through cannot disturb the grid in use.
    std::array<int16_t, RackCells> grid{};
    const RackFileRead read = LoadRackFile(RackFileName(rackNumber), grid);
    if (read.message.empty()) {
        RackGridRecord& held = RackGrid();
        held.Cells = grid;
        ++held.Writes;
    }
    return read.message;
}

std::string ReadRack(int32_t rackNumber) {
    auto& g = GameState();
    ClearRackGrid();
    g.RackCompleted = 0;
    g.LoadedRack = rackNumber;
    const std::string fault = ReadRackFile(rackNumber);
    if (!fault.empty()) {
        // A half-read grid must not be played, and the next game must load
        // the rack again.
        ClearRackGrid();
        g.LoadedRack = 0;
    }
    return fault;
}

// Takes the same steps as a successful ReadRack, including the clearing, but touches no file.
void HoldRack(int32_t rackNumber, const std::array<int16_t, RackCells>& cells) {
    auto& g = GameState();
    ClearRackGrid();
    g.RackCompleted = 0;
    g.LoadedRack = rackNumber;
    RackGridRecord& held = RackGrid();
    held.Cells = cells;
    ++held.Writes;
}

bool SearchStart(float& x, float& y) {
    // Goes row by row from the top, left to right, and skips the outermost cells at index 0.
    for (int row = 1; row <= 26; ++row) {
        for (int col = 1; col <= 43; ++col) {
            if (EligibleStart(ReadCell(col, row))) {
                // The last pixel of the block: column 1 gives 7 + 6 = 13.
                x = static_cast<float>(7 * col + 6);
                y = static_cast<float>(7 * row + 6);
                return true;
            }
        }
    }
    return false;
}

}  // namespace game
