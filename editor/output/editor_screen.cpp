/*
 * Draws the rack from the editor's grid and lays the cursor, the status texts and a route line
 * over it. The cursor is a picture painted over a cell, so that cell must be drawn again, as
 * HideCursor does, before the cursor position changes. RedrawRack shows neither cursor nor status
 * texts; they have to be drawn after it.
 */
#include "editor/output/editor_screen.h"

#include <algorithm>
#include <string>

#include "editor/output/character_sets.h"
#include "editor/state/editor_state.h"
#include "library/files/rack_file.h"
#include "library/screen/display.h"
#include "library/screen/image_drawing.h"
#include "platform/screen/screen.h"
#include "platform/text/text.h"

using library::DrawImageInCell;
using library::RackNumberText;

namespace editor {

void RedrawRack() {
    EditorStateRecord& s = EditorState();
    platform::ClearScreen();
    for (int16_t col = 1; col <= 43; ++col)
        for (int16_t row = 1; row <= 25; ++row)
            DrawImageInCell(PictureOfBlock(RackCell(col, row)), col, row, s.ImageSet);
    ShowCharacterSet();
}

void DrawCursor() {
    EditorStateRecord& s = EditorState();
    DrawImageInCell(CursorImage, s.CursorColumn, s.CursorRow, s.ImageSet);
}

void HideCursor() {
    EditorStateRecord& s = EditorState();
    // Cells lie 7 pixels apart: column 43, row 25 gives x = 301, y = 175, which is 7 above the
    // strip's top at 182.
    DrawBlockAt(RackCell(s.CursorColumn, s.CursorRow), static_cast<int16_t>(7 * s.CursorColumn),
                static_cast<int16_t>(7 * s.CursorRow));
}

void DrawRouteLine(const std::vector<std::pair<int, int>>& path) {
    // White in every mode: the last of CGA's four colours, the 16th of the others.
    const int colour = std::min<int>(library::Display().MaxColour, 15);
    // Starts at the second point, so a path of no points or one draws nothing.
    for (size_t i = 1; i < path.size(); ++i)
        platform::DrawLine(path[i - 1].first, path[i - 1].second, path[i].first, path[i].second,
                           colour);
}

void ShowStatus() {
    EditorStateRecord& s = EditorState();
    // An empty name leaves the previous letter standing.
    const std::string name = KeyNameOf(RackCell(s.CursorColumn, s.CursorRow));
    if (!name.empty()) {
        platform::LocateText(25, 38);
        platform::PrintTextNoBreak(name);
    }
    platform::LocateText(24, 38);
    platform::PrintTextNoBreak(RackNumberText(s.CurrentRack));
}

}  // namespace editor
