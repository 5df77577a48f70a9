// The mouse in the editor: the cursor follows it over the rack, the left
// button places the chosen block and the right one erases (dragging paints),
// a click on the character-set strip chooses its block, and the wheel turns
// the sets.
#pragma once

#include "platform/pointer/pointer.h"

namespace editor {

void EditorPointer(const platform::PointerEvent& event);

// A stroke still held down becomes a step of the history of its own, before
// a key changes the grid.
void CloseStroke();

}  // namespace editor
