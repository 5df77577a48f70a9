// Undo and redo of the grid: every change since the rack was loaded, without
// limit, and the grid as its file holds it, so that undoing back to it
// clears the changed mark.
#pragma once

#include "editor/state/editor_state.h"

namespace editor {

// The grid now stands as rack file CurrentRack holds it (saved or written by
// a swap). The history goes on.
void GridIsTheFile();
// The grid was just loaded from a file, over `before`: a new history starts.
// A reload of the rack being edited can itself be undone, back to `before`.
void GridLoaded(const RackGridCells& before, bool reload);

// The change from `before` to the grid as it stands, as one step (nothing
// when they hold the same cells); it clears what could be redone.
void RecordChange(const RackGridCells& before);

// Take back the last change, or do again the last one taken back; false when
// there is none. RackChanged then says whether the grid differs from the file.
bool UndoChange();
bool RedoChange();

bool GridDiffersFromFile();

}  // namespace editor
