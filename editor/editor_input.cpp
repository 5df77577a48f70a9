/*
 * Polls InKey without pausing; a key already waiting is returned before an unanswered close
 * request is looked at.
 */
#include "editor/editor_input.h"

#include "editor/editor_state.h"
#include "platform/platform.h"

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
