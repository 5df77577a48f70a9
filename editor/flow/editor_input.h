// The editor's wait for a key, shared by its key loop and its help screen.
#pragma once

#include <string>

namespace editor {

// Polls the keyboard until a key comes; "" when the window was asked to close
// (and the main loop has not answered that close yet).
std::string WaitForEditorKey();

}  // namespace editor
