/*
 * Takes a text shot of the help screen that the editor opens at start-up and compares it with the
 * expected text, row by row. The run then closes the help and leaves, which must give status 0.
 */
#include <gtest/gtest.h>

#include "editor_script.h"

namespace ts = testing_support;
using namespace editor_script;

namespace {

TEST(HelpScreenScript, ShowsTheKeysLineForLine) {
    const ts::TempDir dir = FixtureDir("editor-help");
    // Start is not used here because it closes the help screen; the shot has to come after Enter
    // has answered the disk question and before Space.
    const auto run = RunEditor(dir,
                               "key Enter\n"
                               "wait 1\n"
                               "shot help.txt\n"
                               "key Space\n"
                               "wait 5\n"
                               "key Ctrl+X\n");
    EXPECT_EQ(run.status, 0) << run.output;
    // One entry for each of the 25 text rows. The empty ones at the end count as well, so a line
    // added to the help must take the place of an empty one.
    const std::vector<std::string> expected = {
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
        "",
        "",
        "",
        "",
    };
    EXPECT_EQ(ts::ReadLines(dir + "/help.txt"), expected);
}

}  // namespace
