/*
 * Turns pointer events into cursor moves, painted cells, block choices and set changes on the
 * shared editor state. A press on a cell starts a stroke: HeldButton marks it and StrokeBefore
 * keeps the grid from before it. Moves paint while it lasts, and the release passes that snapshot
 * to RecordChange, so a whole drag is recorded once.
 */
#include "editor/flow/pointer_editing.h"

#include <cstdint>
#include <string>

#include "editor/output/character_sets.h"
#include "editor/rules/edit_history.h"
#include "editor/state/editor_state.h"
#include "platform/pointer/pointer.h"

using platform::PointerAction;
using platform::PointerButton;
using platform::PointerEvent;

namespace editor {

namespace {

constexpr int16_t CellPitch = 7;
constexpr int16_t SlotPitch = 8;
constexpr int16_t LeftHeld = 1;
constexpr int16_t RightHeld = 2;
constexpr int16_t LastColumn = 43;
constexpr int16_t LastRow = 25;

// The rack cell under a pixel; false outside the cells the editor shows.
bool CellAt(int x, int y, int16_t& col, int16_t& row) {
    // Pixels 7 to 13 give column 1; pixels 0 to 6 give 0, which the range check refuses.
    col = static_cast<int16_t>(x / CellPitch);
    row = static_cast<int16_t>(y / CellPitch);
    return y < StripTop && col >= 1 && col <= LastColumn && row >= 1 && row <= LastRow;
}

void Paint() {
    EditorStateRecord& s = EditorState();
    int16_t& cell = RackCell(s.CursorColumn, s.CursorRow);
    const int16_t block = s.HeldButton == LeftHeld ? s.ChosenBlock : 0;
    // Leaving early on a matching cell keeps a stroke that alters nothing from setting
    // RackChanged.
    if (block == NoBlockChosen || cell == block) return;
    cell = block;
    s.RackChanged = 1;
}

void ChooseFromStrip(int x) {
    EditorStateRecord& s = EditorState();
    const size_t slot = static_cast<size_t>(x / SlotPitch);
    // Sets count from 1 and the arrays from 0. A click past the set's last key keeps the earlier
    // choice.
    if (slot >= CharacterSetKeys[s.CurrentSet - 1].size()) return;
    s.ChosenBlock = CharacterSetBlocks[s.CurrentSet - 1][slot];
}

void EndStroke() {
    EditorStateRecord& s = EditorState();
    if (s.HeldButton == 0) return;
    s.HeldButton = 0;
    RecordChange(s.StrokeBefore);
}

void Press(const PointerEvent& event) {
    EditorStateRecord& s = EditorState();
    int16_t col = 0, row = 0;
    if (!CellAt(event.x, event.y, col, row)) {
        if (event.y >= StripTop && event.button == PointerButton::Left) ChooseFromStrip(event.x);
        return;
    }
    // A second button pressed during a stroke must close the first one before StrokeBefore is
    // overwritten.
    EndStroke();
    s.CursorColumn = col;
    s.CursorRow = row;
    s.HeldButton = event.button == PointerButton::Left ? LeftHeld : RightHeld;
    s.StrokeBefore = s.RackGrid;
    Paint();
}

void Move(const PointerEvent& event) {
    EditorStateRecord& s = EditorState();
    int16_t col = 0, row = 0;
    if (!CellAt(event.x, event.y, col, row)) return;
    s.CursorColumn = col;
    s.CursorRow = row;
    if (s.HeldButton != 0) Paint();
}

void Release(const PointerEvent& event) {
    const int16_t button = event.button == PointerButton::Left ? LeftHeld : RightHeld;
    // Once another button has taken over the stroke, the first button's release is ignored.
    if (EditorState().HeldButton == button) EndStroke();
}

// Away from the user goes back a set, towards the user on to the next.
void Wheel(int notches) {
    // Dropping whole multiples of SetCount bounds the loop, however large the notch count.
    const int turns = (notches < 0 ? -notches : notches) % SetCount;
    for (int i = 0; i < turns; ++i) {
        if (notches > 0)
            PreviousCharacterSet();
        else
            NextCharacterSet();
    }
}

}  // namespace

void EditorPointer(const PointerEvent& event) {
    switch (event.action) {
        case PointerAction::Move:
            return Move(event);
        case PointerAction::Press:
            return Press(event);
        case PointerAction::Release:
            return Release(event);
        case PointerAction::Wheel:
            return Wheel(event.notches);
    }
}

void CloseStroke() {
    EditorStateRecord& s = EditorState();
    if (s.HeldButton == 0) return;
    RecordChange(s.StrokeBefore);
    // HeldButton stays set, so painting can go on; the fresh snapshot keeps the recorded part out
    // of the next step.
    s.StrokeBefore = s.RackGrid;
}

}  // namespace editor
