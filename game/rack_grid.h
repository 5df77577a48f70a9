// The rack grid: cell access with everything outside the grid reading 0,
// loading rack n from its file, and the search for the ball's start block.
#pragma once

#include <cstdint>
#include <string>

#include "library/files/rack_file.h"

int16_t ReadCell(int col, int row);
void WriteCell(int col, int row, int16_t value);  // outside the grid: ignored
void ClearRackGrid();

// Fills the grid from the file of rack n (RackFileName), cells the file does
// not cover 0. Returns "" on success, else the message that names the file and
// its fault ("File not found: rack7.rbl"), the grid then unchanged.
std::string ReadRackFile(int16_t rackNumber);

// Loads rack n and draws it. On a missing or damaged file shows the message
// box naming the file and returns false, holding no rack.
bool LoadRack(int16_t rackNumber);

// The first eligible start block in scan order, as the ball's position (its
// bottom-right pixel). Returns false when the rack has none.
bool SearchStart(float& x, float& y);
// The start position; a rack without a start block beeps, says so and ends.
void FindStart(float& x, float& y);
