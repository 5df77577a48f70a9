// The editor's help screen, shown on the text screen at start and with F1.
#pragma once

#include <array>
#include <string_view>

namespace editor {

constexpr std::array<std::string_view, 21> EditorHelpLines = {
    "TUMBIX EDITOR",
    "",
    "KEYS",
    "",
    "F1        - Help",
    "Arrow Keys - Movement",
    "A-Z       - Drawing",
    "PgUp      - Edit the previous Rack",
    "PgDn      - Edit the next Rack",
    "Ctrl-L    - Reload the current rack",
    "Ctrl-S    - Save the current rack",
    "Ctrl-W    - sWap this rack with another",
    "Ctrl-C    - Copy from another rack",
    "Ctrl-G    - Go to another rack",
    "9,0,(,)   - Scroll the current rack",
    "SpaceBar  - Erase the current block",
    "",
    "Enter     - Change character set",
    "1-7       - Jump to a character set",
    "",
    "Press any key....",
};

// Shows the lines, waits for a key (or a request to close the window) and
// clears the screen.
void ShowEditorHelp();

}  // namespace editor
