// The rack grid: cell access with everything outside the grid reading 0,
// reading rack n from its file, and the search for the ball's start block.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/state/game_state.h"
#include "library/files/rack_file.h"

namespace game {

// Inline: drawing the rack reads every cell, the tick one at each new pixel.
inline int16_t ReadCell(int col, int row) {
    if (col < 0 || col >= library::RackColumns || row < 0 || row >= library::RackRows) return 0;
    return RackGrid().Cells[static_cast<size_t>(col + library::RackColumns * row)];
}
void WriteCell(int col, int row, int16_t value);  // outside the grid: ignored
void ClearRackGrid();

// Fills the grid from the file of rack n (RackFileName), cells the file does
// not cover 0. Returns "" on success, else the message that names the file and
// its fault ("File not found: rack7.rbl"), the grid then unchanged.
std::string ReadRackFile(int32_t rackNumber);

// Clears the grid and fills it from the file of rack n, which it then holds
// (LoadedRack). On a missing or damaged file holds no rack (the grid cleared,
// LoadedRack 0) and returns the message; else returns "".
std::string ReadRack(int32_t rackNumber);
// The grid and LoadedRack as a whole read of rack n leaves them, from its
// cells in hand: for a search that reads the same rack at every replay.
void HoldRack(int32_t rackNumber, const std::array<int16_t, library::RackCells>& cells);

// What the player is told about a rack without one.
inline constexpr const char* NoStartBlockMessage = "The rack contained no block on which to begin.";

// The first eligible start block in scan order, as the ball's position (its
// bottom-right pixel). Returns false when the rack has none.
bool SearchStart(float& x, float& y);

}  // namespace game
