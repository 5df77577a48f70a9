#include "editor/flow/test_play.h"

#include <string>

#include "editor/flow/editor_input.h"
#include "editor/output/editor_screen.h"
#include "editor/rules/game_world.h"
#include "editor/state/editor_state.h"
#include "game/flow/game_flow.h"
#include "game/output/ball_drawing.h"
#include "game/play/explosion.h"
#include "game/play/game_keys.h"
#include "game/play/physics.h"
#include "game/play/rack_completion.h"
#include "game/play/scoring.h"
#include "game/rules/rack_grid.h"
#include "game/state/game_state.h"
#include "library/screen/dialog_box.h"
#include "library/screen/push_buttons.h"
#include "library/settings/settings.h"
#include "platform/clock/clock.h"
#include "platform/keyboard/keyboard.h"
#include "platform/program/program.h"
#include "platform/random/random.h"
#include "platform/screen/screen.h"
#include "platform/speaker/speaker.h"

using game::GameState;
using game::KeyAction;
using library::KeyEsc;
using library::MessageBox;

namespace editor {

namespace {

constexpr int16_t MessageColour = 12;

enum class Ending { Exit, Goal, LostBall, Stopped };

Ending PlayUntilTheEnd() {
    const auto& g = GameState();
    for (;;) {
        if (platform::CloseRequests() != EditorState().ClosesAnswered) return Ending::Stopped;
        std::string key = platform::InKey();
        // Esc ends the test-play, not the program; there is no other rack
        // to go to.
        if (key == KeyEsc) return Ending::Stopped;
        if (game::KeyEffectOf(key).action == KeyAction::GoToRack) key.clear();
        game::TickAfterKeyRead(key);
        if (g.GameWon != 0) return Ending::Goal;
        if (g.RackCompleted != 0) return Ending::Exit;
        if (g.Alive == 0 || g.TimeLeft < 0.0f) return Ending::LostBall;
    }
}

// What the game shows at the end of a life, without going on to a next one.
void ShowTheEnd(Ending ending) {
    game::DrawStatusCounters();
    switch (ending) {
        case Ending::Exit:
            game::CompleteRack();
            break;
        case Ending::LostBall:
            game::LostBallSequence();
            break;
        case Ending::Goal:  // the tick said so in its own box
        case Ending::Stopped:
            break;
    }
}

// Keys and clicks given to the game stay with it.
void ForgetInput() {
    library::FlushKeyboard();
    EditorState().HeldKey.clear();
    ForgetPointerEvents();
}

}  // namespace

void TestPlay() {
    const EditorScreenValues kept = KeepEditorScreen();
    if (!GridHasStart()) {
        platform::Bell();
        MessageBox(game::NoStartBlockMessage, MessageColour);
        return;
    }
    // A game file missing would end the program here, and the editor with it.
    if (const std::string fault = GameFilesFault(); !fault.empty()) {
        MessageBox(fault, MessageColour);
        return;
    }
    const platform::SavedScreen screen = platform::SaveScreen();
    PutGridInGame();
    platform::Randomize(platform::Timer());
    game::DrawRack();
    game::ForgetCheckpoint();
    game::DrawStatusCounters();
    game::BeginLife();
    ShowTheEnd(PlayUntilTheEnd());
    RestoreEditorScreen(kept);
    ForgetInput();
    platform::RestoreScreen(screen);
}

}  // namespace editor
