#include "editor/editor_input.h"

#include "editor/editor_state.h"
#include "platform/platform.h"

std::string WaitForEditorKey() {
    for (;;) {
        std::string key = platform::InKey();
        if (!key.empty()) return key;
        if (platform::CloseRequested() && EditorState().CloseHandled == 0) return "";
    }
}
