// The editor's wait for a key or the mouse, shared by its key loop and its
// help screen.
#pragma once

#include <string>

#include "platform/pointer/pointer.h"

namespace editor {

// Polls the keyboard until a key comes; "" when the window was asked to close
// (and the main loop has not answered that close yet).
std::string WaitForEditorKey();

// The next key or pointer event, in the order they came.
struct EditorInput {
    enum class Kind { Key, Pointer, Close } kind = Kind::Key;
    std::string key;
    platform::PointerEvent pointer;
};
EditorInput WaitForEditorInput();

// Waits for a key or a press of a mouse button (the pointer's moves pass);
// the press is not handed on.
void WaitForKeyOrClick();
// Drops the pointer's events that came before the next key: what the mouse
// did while something else had the screen.
void ForgetPointerEvents();

}  // namespace editor
