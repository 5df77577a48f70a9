#include "editor/flow/editor_input.h"

#include "editor/state/editor_state.h"
#include "platform/keyboard/keyboard.h"
#include "platform/program/program.h"

namespace editor {

std::string WaitForEditorKey() {
    EditorStateRecord& s = EditorState();
    for (;;) {
        std::string key = platform::InKey();
        if (!key.empty()) return key;
        if (platform::CloseRequests() != s.ClosesAnswered) return "";
    }
}

}  // namespace editor
