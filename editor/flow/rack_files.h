// The editor's reading and writing of the numbered rack files (their layout
// and names live in library/files/rack_file.h).
#pragma once

#include <cstdint>
#include <string>

#include "editor/state/editor_state.h"
#include "platform/files/files.h"

namespace editor {

// Reads rack n over `grid` without emptying it first (cells the file does
// not store keep their values); a missing file empties it. "" or the message
// of the fault, the grid then left as it was.
std::string ReadRack(int16_t rack, RackGridCells& grid);
// Writes `grid` to rack file n: "" or the message of the failure, the file on
// disk then left as it was.
std::string WriteRack(int16_t rack, const RackGridCells& grid);

// Fills the editor's grid from rack file n (noting its state), RackChanged = 0, result 1. A file
// that cannot be read shows its message in a box and gives 0, the grid and
// RackChanged as they were.
int16_t LoadRack(int16_t rack);
// Writes the grid to rack file n; on success RackChanged = 0 (the current
// rack's new state noted) and the result is 1. A failed write shows the file system's message,
// leaves the file on disk and RackChanged as they were, and returns 0.
int16_t SaveRack(int16_t rack);

// Rack n's file as it now stands on disk, to be kept in LoadedRackFile when
// the grid comes from it or goes to it (taken before a read, so that a change
// made while it is read is not missed).
platform::FileState RackFileState(int16_t rack);
// Whether rack n's file was changed on disk (another program or editor wrote
// it) since it was noted: a file there now that differs in any way from the
// noted one. A file gone since is not counted: nothing of it can be lost.
bool RackFileChangedOnDisk(int16_t rack);

}  // namespace editor
