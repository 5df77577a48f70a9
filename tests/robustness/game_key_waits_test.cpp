// At every screen where the game waits for a key, a wait of any length in an
// input script ends after about a thousand steps of the clock, and the script
// sees after it what it sees after a short wait.
#include <gtest/gtest.h>

#include <string>

#include "game/flow/game_flow.h"
#include "game/state/game_state.h"
#include "key_waits.h"
#include "support/test_support.h"

using namespace game;

namespace {

using key_waits::Screen;

void PlayTheGame() {
    ResetGameState();
    testing_support::ResetLibraryRecords();
    RunGame();
}

class GameKeyWait : public ::testing::TestWithParam<Screen> {};

TEST_P(GameKeyWait, EndsInAFewStepsAndShowsWhatAShortWaitShows) {
    key_waits::ExpectALongWaitToEndLikeAShortOne(&PlayTheGame, GetParam());
}

// The answered disk question and the title screen up.
#define TITLE "type n\nkey Enter\nwait 3\n"

INSTANTIATE_TEST_SUITE_P(
    Screens, GameKeyWait,
    ::testing::Values(
        Screen{"WriteProtectedQuestion", "VGA SPEAKER", "", "screen.txt"},
        Screen{"StartUpMenus", "", "type n\nkey Enter\nwait 0.5\n", "screen.txt"},
        Screen{"TitleScreen", "VGA SPEAKER", TITLE, "screen.png"},
        Screen{"TitleScreenHelpLine", "VGA SPEAKER", TITLE "key Space\n", "screen.png"},
        Screen{"Instructions", "EGA SPEAKER", TITLE "key F1\nwait 0.5\n", "screen.png"},
        Screen{"ExitQuestion", "VGA NONE", TITLE "key Esc\n", "screen.png"},
        Screen{"PauseBoxInPlay", "CGA SPEAKER", TITLE "key Space Space\nwait 3\nkey p\n",
               "screen.png"},
        Screen{"RackNumberPrompt", "VGA SPEAKER", TITLE "key Space Space\nwait 3\nkey Ctrl+G\n",
               "screen.png"}),
    [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

}  // namespace
