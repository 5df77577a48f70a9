// At every screen where the editor waits for a key, a wait of any length in
// an input script ends after about a thousand steps of the clock, and the
// script sees after it what it sees after a short wait.
#include <gtest/gtest.h>

#include <string>

#include "editor/flow/editor_startup.h"
#include "key_waits.h"
#include "support/test_support.h"

using namespace editor;

namespace {

using key_waits::Screen;

void RunTheEditor() {
    testing_support::ResetLibraryRecords();
    RunEditor();
}

class EditorKeyWait : public ::testing::TestWithParam<Screen> {};

TEST_P(EditorKeyWait, EndsInAFewStepsAndShowsWhatAShortWaitShows) {
    key_waits::ExpectALongWaitToEndLikeAShortOne(&RunTheEditor, GetParam());
}

// The disk question answered, the help screen closed: the main loop.
#define MAIN_LOOP "key Enter\nwait 1\nkey Space\nwait 5\n"

INSTANTIATE_TEST_SUITE_P(
    Screens, EditorKeyWait,
    ::testing::Values(
        Screen{"WriteProtectedQuestion", "VGA SPEAKER", "", "screen.txt"},
        Screen{"NotWritableBox", "VGA SPEAKER", "type y\nkey Enter\nwait 0.5\n", "screen.txt"},
        Screen{"StartUpMenus", "", "key Enter\nwait 0.5\n", "screen.txt"},
        Screen{"HelpScreen", "EGA SPEAKER", "key Enter\nwait 1\n", "screen.txt"},
        Screen{"MainLoop", "VGA SPEAKER", MAIN_LOOP, "screen.png"},
        Screen{"SaveQuestion", "VGA SPEAKER", MAIN_LOOP "type abc\nkey Esc\n", "screen.png"},
        Screen{"RackNumberPrompt", "CGA NONE", MAIN_LOOP "key Ctrl+G\n", "screen.png"}),
    [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

}  // namespace
