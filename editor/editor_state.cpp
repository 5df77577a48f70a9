#include "editor/editor_state.h"

namespace {
EditorStateRecord& Instance() {
    static EditorStateRecord state;
    return state;
}
}  // namespace

EditorStateRecord& EditorState() {
    return Instance();
}

void ResetEditorState() {
    Instance() = EditorStateRecord{};
}
