/*
 * Merges polled keys and pointer events into one ordered stream. A key that has been read is
 * parked in the shared HeldKey until the pointer events before it are delivered, and
 * WaitForEditorKey empties the same slot first. A close is pending while the platform's request
 * count differs from ClosesAnswered, which nothing here updates, so it is reported again until the
 * main loop answers it.
 */
#include "editor/flow/editor_input.h"

#include <utility>

#include "editor/state/editor_state.h"
#include "platform/keyboard/keyboard.h"
#include "platform/pointer/pointer.h"
#include "platform/program/program.h"

namespace editor {

namespace {

bool CloseWaits() {
    return platform::CloseRequests() != EditorState().ClosesAnswered;
}

}  // namespace

std::string WaitForEditorKey() {
    EditorStateRecord& s = EditorState();
    if (!s.HeldKey.empty()) return std::exchange(s.HeldKey, std::string());
    for (;;) {
        std::string key = platform::InKey();
        if (!key.empty()) return key;
        if (CloseWaits()) return "";
    }
}

EditorInput WaitForEditorInput() {
    EditorStateRecord& s = EditorState();
    EditorInput input;
    for (;;) {
        // A key already read waits for the pointer's events that came before it.
        const uint64_t keysBefore = platform::KeysRead() - (s.HeldKey.empty() ? 0 : 1);
        // With five keys read and the fifth still held, the limit passed is 4; with none held it
        // is 5.
        if (platform::TakePointerEvent(input.pointer, keysBefore)) {
            input.kind = EditorInput::Kind::Pointer;
            return input;
        }
        if (!s.HeldKey.empty()) {
            input.key = std::exchange(s.HeldKey, std::string());
            return input;
        }
        // The key is not returned at once: the next pass first takes pointer events that preceded
        // it. A key found here also goes before a waiting close.
        s.HeldKey = platform::InKey();
        if (s.HeldKey.empty() && CloseWaits()) {
            input.kind = EditorInput::Kind::Close;
            return input;
        }
    }
}

void WaitForKeyOrClick() {
    for (;;) {
        const EditorInput input = WaitForEditorInput();
        if (input.kind != EditorInput::Kind::Pointer) {
            // The key is taken; a close stays for the main loop to answer.
            return;
        }
        if (input.pointer.action == platform::PointerAction::Press) return;
    }
}

void ForgetPointerEvents() {
    platform::PointerEvent event;
    while (platform::TakePointerEvent(event, platform::KeysRead())) {
    }
}

}  // namespace editor
