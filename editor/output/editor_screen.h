// The editor's screen: the whole rack with the character-set strip, the
// cursor, and the status texts beside the strip.
#pragma once

#include <utility>
#include <vector>

namespace editor {

// Clears the screen and draws every visible cell and the current set.
void RedrawRack();
// The cursor picture over the cell under the cursor.
void DrawCursor();
// Restores the cell under the cursor to its own block.
void HideCursor();
// The key name of the block under the cursor and the rack number.
void ShowStatus();
// A line through the pixels, one after the other, over the rack.
void DrawRouteLine(const std::vector<std::pair<int, int>>& path);

}  // namespace editor
