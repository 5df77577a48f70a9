/*
 * Keeps the editor's one shared state record, created on first use.
 */
#include "editor/editor_state.h"

EditorStateRecord& EditorState() {
    static EditorStateRecord state;
    return state;
}

void ResetEditorState() {
    EditorState() = EditorStateRecord{};
}
