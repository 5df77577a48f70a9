// The editor's main key loop and the dispatch of every key it knows.
#pragma once

#include <string>

namespace editor {

// Carries out one key; the first matching entry wins.
void EditorKey(const std::string& key);

// Ctrl-X, Esc and closing the window: offers unsaved changes for saving, then
// ends the program. Returns only when the wanted save failed.
void LeaveEditor();

[[noreturn]] void EditorMainLoop();

}  // namespace editor
