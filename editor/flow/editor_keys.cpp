#include "editor/flow/editor_keys.h"

#include <cstdint>

#include "editor/flow/editor_input.h"
#include "editor/flow/help_screen.h"
#include "editor/flow/pointer_editing.h"
#include "editor/flow/rack_commands.h"
#include "editor/flow/route_check.h"
#include "editor/flow/test_play.h"
#include "editor/output/character_sets.h"
#include "editor/output/editor_screen.h"
#include "editor/rules/edit_history.h"
#include "editor/rules/rack_scrolling.h"
#include "editor/state/editor_state.h"
#include "library/settings/settings.h"
#include "platform/program/program.h"

using library::KeyBackspace;
using library::KeyDown;
using library::KeyEnd;
using library::KeyEsc;
using library::KeyF1;
using library::KeyF5;
using library::KeyF6;
using library::KeyHome;
using library::KeyLeft;
using library::KeyPgDn;
using library::KeyPgUp;
using library::KeyRight;
using library::KeyUp;

namespace editor {

namespace {

const std::string KeySpace{' '};
const std::string KeyEnter{'\r'};
const std::string KeyCtrlC{'\x03'};
const std::string KeyCtrlG{'\x07'};
const std::string KeyCtrlL{'\x0c'};
const std::string KeyCtrlS{'\x13'};
const std::string KeyCtrlW{'\x17'};
const std::string KeyCtrlX{'\x18'};
const std::string KeyCtrlY{'\x19'};
const std::string KeyCtrlZ{'\x1a'};

void CursorUp() {
    EditorStateRecord& s = EditorState();
    s.CursorRow = static_cast<int16_t>(s.CursorRow == 1 ? 25 : s.CursorRow - 1);
}
void CursorDown() {
    EditorStateRecord& s = EditorState();
    s.CursorRow = static_cast<int16_t>(s.CursorRow == 25 ? 1 : s.CursorRow + 1);
}
void CursorLeft() {
    EditorStateRecord& s = EditorState();
    s.CursorColumn = static_cast<int16_t>(s.CursorColumn == 1 ? 43 : s.CursorColumn - 1);
}
void CursorRight() {
    EditorStateRecord& s = EditorState();
    s.CursorColumn = static_cast<int16_t>(s.CursorColumn == 43 ? 1 : s.CursorColumn + 1);
}
void CursorHome() {
    EditorState().CursorColumn = 1;
    EditorState().CursorRow = 1;
}
void CursorEnd() {
    EditorState().CursorColumn = 1;
    EditorState().CursorRow = 25;
}
void Help() {
    ShowEditorHelp();
    RedrawRack();
}

struct KeyEntry {
    const std::string* key;
    void (*action)();
};

// In the order the keys are compared.
const KeyEntry KeyTable[] = {
    {&KeyUp, CursorUp},
    {&KeyDown, CursorDown},
    {&KeyLeft, CursorLeft},
    {&KeyRight, CursorRight},
    {&KeyPgUp, PreviousRack},
    {&KeyPgDn, NextRack},
    {&KeyHome, CursorHome},
    {&KeyEnd, CursorEnd},
    {&KeySpace, EraseCell},
    {&KeyF1, Help},
    {&KeyEnter, NextCharacterSet},
    {&KeyBackspace, PreviousCharacterSet},
    {&KeyCtrlL, ReloadRack},
    {&KeyCtrlS, SaveCurrentRack},
    {&KeyCtrlG, GoToRack},
    {&KeyCtrlC, CopyRack},
    {&KeyCtrlW, SwapRack},
    {&KeyCtrlX, LeaveEditor},
    {&KeyEsc, LeaveEditor},
    {&KeyF5, TestPlay},
    {&KeyF6, RouteCheck},
};

void Undo() {
    if (UndoChange()) RedrawRack();
}
void Redo() {
    if (RedoChange()) RedrawRack();
}

// The keys that walk the history, looked at before any other.
const KeyEntry HistoryTable[] = {
    {&KeyCtrlZ, Undo},
    {&KeyCtrlY, Redo},
};

struct ScrollEntry {
    char key;
    void (*scroll)();
};

const ScrollEntry ScrollTable[] = {
    {'9', ScrollLeft},
    {'0', ScrollRight},
    {'(', ScrollUp},
    {')', ScrollDown},
};

void CarryOutKey(const std::string& key) {
    for (const KeyEntry& entry : KeyTable) {
        if (key == *entry.key) return entry.action();
    }
    if (key.size() == 1) {
        for (const ScrollEntry& entry : ScrollTable)
            if (key[0] == entry.key) return ScrollCommand(entry.scroll);
        if (key[0] >= '1' && key[0] <= '7')
            return JumpToCharacterSet(static_cast<int16_t>(key[0] - '0'));
    }
    DrawingKey(key);
}

}  // namespace

void EditorKey(const std::string& key) {
    for (const KeyEntry& entry : HistoryTable)
        if (key == *entry.key) return entry.action();
    EditorStateRecord& s = EditorState();
    const RackGridCells before = s.RackGrid;
    const uint32_t started = s.History.started;
    CarryOutKey(key);
    // A command that loaded a rack began a new history; what it did to the
    // grid after the load (a recovered copy taken) is that history's first step.
    RecordChange(s.History.started == started ? before : s.History.fileGrid);
}

void LeaveEditor() {
    // Changes all undone leave nothing to save.
    if (!GridDiffersFromFile()) EditorState().RackChanged = 0;
    if (!SaveQuestion()) return;
    platform::EndProgram(0);
}

void EditorMainLoop() {
    for (;;) {
        DrawCursor();
        ShowStatus();
        const EditorInput input = WaitForEditorInput();
        HideCursor();
        if (input.kind == EditorInput::Kind::Pointer) {
            EditorPointer(input.pointer);
            continue;
        }
        // A stroke of the mouse held down across a key is two steps of the
        // history, with the key's change between them.
        CloseStroke();
        if (input.kind == EditorInput::Kind::Close) {
            // The window's close box acts as Ctrl-X. When the wanted save
            // fails the editor stays; the next close asks again.
            EditorState().ClosesAnswered = platform::CloseRequests();
            LeaveEditor();
        } else {
            EditorKey(input.key);
        }
        EditorState().StrokeBefore = EditorState().RackGrid;
    }
}

}  // namespace editor
