// The editor's screen: the whole rack with the character-set strip, the
// cursor, and the status texts beside the strip.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace editor {

// Clears the screen and draws every visible cell and the current set.
void RedrawRack();
// The cursor picture over the cell under the cursor.
void DrawCursor();
// Restores the cell under the cursor to its own block.
void HideCursor();
// The key name of the block under the cursor and the rack number.
void ShowStatus();
// The whole screen, pixels and text cells, to be put back as it was after
// something else used it for a while.
struct ScreenCopy {
    std::vector<int16_t> pixels;
    platform::TextCells text;
};
ScreenCopy KeepScreen();
void PutScreenBack(const ScreenCopy& copy);

// A line through the pixels, one after the other, over the rack.
void DrawRouteLine(const std::vector<std::pair<int, int>>& path);

}  // namespace editor
