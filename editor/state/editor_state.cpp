/*
 * Owns the single editor state, built at the first call of EditorState.
 */
#include "editor/state/editor_state.h"

namespace editor {

EditorStateRecord& EditorState() {
    static EditorStateRecord state;
    return state;
}

void ResetEditorState() {
    EditorState() = EditorStateRecord{};
}

}  // namespace editor
