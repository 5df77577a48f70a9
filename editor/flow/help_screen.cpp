/*
 * Prints the key list on a cleared text screen, waits, and clears again, so a caller showing a
 * rack must redraw it.
 */
#include "editor/flow/help_screen.h"

#include <string>

#include "editor/flow/editor_input.h"
#include "platform/screen/screen.h"
#include "platform/text/text.h"

namespace editor {

void ShowEditorHelp() {
    platform::ClearScreen();
    for (std::string_view line : EditorHelpLines) platform::PrintText(std::string(line));
    WaitForEditorKey();
    platform::ClearScreen();
}

}  // namespace editor
