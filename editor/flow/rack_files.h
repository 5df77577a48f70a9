// The editor's reading and writing of the numbered rack files (their layout
// and names live in library/files/rack_file.h).
#pragma once

#include <cstdint>
#include <string>

#include "editor/state/editor_state.h"

namespace editor {

// Reads rack n over `grid` without emptying it first (cells the file does
// not store keep their values); a missing file empties it. "" or the message
// of the fault, the grid then left as it was.
std::string ReadRack(int16_t rack, RackGridCells& grid);
// Writes `grid` to rack file n: "" or the message of the failure, the file on
// disk then left as it was.
std::string WriteRack(int16_t rack, const RackGridCells& grid);

// Fills the editor's grid from rack file n, RackChanged = 0, result 1. A file
// that cannot be read shows its message in a box and gives 0, the grid and
// RackChanged as they were.
int16_t LoadRack(int16_t rack);
// Writes the grid to rack file n; on success RackChanged = 0 and the result is
// 1. A failed write shows the file system's message, leaves the file on disk
// and RackChanged as they were, and returns 0.
int16_t SaveRack(int16_t rack);

}  // namespace editor
