/*
 * Prints the help lines and waits; a close request ends the wait but stays unanswered for the main
 * loop.
 */
#include "editor/help_screen.h"

#include <string>

#include "editor/editor_input.h"
#include "platform/platform.h"

namespace editor {

void ShowEditorHelp() {
    platform::ClearScreen();
    for (std::string_view line : EditorHelpLines) platform::PrintText(std::string(line));
    WaitForEditorKey();
    platform::ClearScreen();
}

}  // namespace editor
