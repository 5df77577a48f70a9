/*
 * Runs the program from start-up through title screen, games and lives. RunGame prepares the
 * program once and then alternates between TitleScreen and PlayGame; PlayGame repeats PlayLife,
 * which loads a rack if needed, sets up the ball and calls Tick until the ball is lost or the rack
 * completed. They pass results through the shared GameState: Alive and RackCompleted end a life,
 * Lives and GameWon end a game, and Score outlasts the game for the title screen.
 */
#include "game/flow/game_flow.h"

#include <span>
#include <string>

#include "game/output/ball_drawing.h"
#include "game/output/sound_events.h"
#include "game/play/explosion.h"
#include "game/play/physics.h"
#include "game/play/rack_completion.h"
#include "game/play/scoring.h"
#include "game/rules/ball_position.h"
#include "game/rules/game_assets.h"
#include "game/rules/pacing.h"
#include "game/rules/rack_grid.h"
#include "game/state/game_state.h"
#include "library/screen/dialog_box.h"
#include "library/screen/display.h"
#include "library/screen/push_buttons.h"
#include "library/settings/family.h"
#include "library/settings/settings.h"
#include "library/settings/startup_options.h"
#include "library/settings/title_screen.h"
#include "platform/clock/clock.h"
#include "platform/numbers/numbers.h"
#include "platform/program/program.h"
#include "platform/random/random.h"
#include "platform/screen/screen.h"
#include "platform/speaker/speaker.h"

using library::AskWriteProtected;
using library::ChooseStartupOptions;
using library::FamilyName;
using library::FamilyVersion;
using library::FlushKeyboard;
using library::InitLibrary;
using library::LoadPalette;
using library::MessageBox;
using library::SetGraphicsValues;
using library::TitleScreen;

namespace game {

namespace {
constexpr int16_t FrameGlyph = 38;

// The start position; a rack without a start block beeps, says so and ends
// the program.
void FindStart(float& x, float& y) {
    if (SearchStart(x, y)) return;
    platform::Bell();
    MessageBox(NoStartBlockMessage, 12);
    platform::EndProgram(0);
}
}  // namespace

void StartUpGame() {
    auto& g = GameState();
    auto& a = GameAssets();
    platform::Randomize(platform::Timer());
    LoadGameTables();
    g.SoundSetting = 0;
    // The graphics mode is settled here, before the screen values, the palette and the image sets
    // that depend on it.
    ChooseStartupOptions(FamilyName, a.GraphicsMode, g.SoundSetting, 0);
    int16_t maxX = 0, maxY = 0, maxColour = 0;
    std::string extension;
    SetGraphicsValues(a.GraphicsMode, maxX, maxY, maxColour, extension);
    int16_t calibration = 0;
    InitLibrary(FamilyName, FamilyVersion, calibration, 1);
    g.DelayCount = DelayCountFor(calibration);
    if (a.GraphicsMode == 5) LoadPalette("00000001.rgb");
    LoadImageSets();
}

bool LoadRack(int32_t rackNumber) {
    const std::string fault = ReadRack(rackNumber);
    if (!fault.empty()) {
        MessageBox(fault, 12);
        return false;
    }
    DrawRack();
    // A checkpoint of the previous rack would put the ball at a place that means nothing here.
    ForgetCheckpoint();
    DrawStatusCounters();
    return true;
}

void StartLife() {
    auto& g = GameState();
    FlushKeyboard();
    g.vx = 0.0f;
    g.vy = 0.0f;
    g.GroundCode = 1;
    g.PreviousGroundCode = 1;
    g.TimeLeft = FullTime;
    // An x of 0 stands for no checkpoint. Otherwise the life resumes there with the time stored
    // with it, not with FullTime.
    if (g.Checkpoint.x != 0) {
        g.x = g.Checkpoint.x;
        g.y = g.Checkpoint.y;
        g.TimeLeft = g.Checkpoint.time;
    } else {
        g.Checkpoint.time = g.TimeLeft;
        FindStart(g.x, g.y);
    }
    DrawTimeBar();
    // The start itself becomes the checkpoint, so later lives skip the search until it is
    // forgotten. Halves go to the even pixel: 100.5 becomes 100.
    g.Checkpoint.x = static_cast<int16_t>(platform::RoundHalfEven(g.x));
    g.Checkpoint.y = static_cast<int16_t>(platform::RoundHalfEven(g.y));
    ComputeBallCell();
    DrawStatusCounters();
    PlayStartOfLife();
    DrawingState().DrawnX = 0;
}

void BeginLife() {
    auto& g = GameState();
    StartLife();
    g.Alive = 1;
    g.RackCompleted = 0;
    DrawBall();
    g.LastIX = FloorToInt(g.x);
    g.LastIY = FloorToInt(g.y);
}

bool PlayLife() {
    auto& g = GameState();
    // A lost ball leaves the two numbers equal, so the next life goes on with the grid as played
    // instead of the file's.
    if (g.LoadedRack != g.RackNumber && !LoadRack(g.RackNumber)) return false;
    BeginLife();
    while (g.Alive != 0 && g.RackCompleted == 0) Tick();
    DrawStatusCounters();
    if (g.Alive == 0 || g.TimeLeft < 0.0f) {
        // Out of time: if kept, the checkpoint would start the next life with its stored time
        // instead of a full bar.
        if (g.TimeLeft < 0.0f) ForgetCheckpoint();
        LostBallSequence();
        g.Lives = static_cast<int16_t>(g.Lives - 1);
    }
    if (g.RackCompleted != 0) CompleteRack();
    return true;
}

void PlayGame() {
    auto& g = GameState();
    g.StockA = StartingCount;
    g.StockB = StartingCount;
    g.Lives = StartingCount;
    g.Score = 0;
    g.GameWon = 0;
    // Zero still allows a life: without extra ones, a start at 2 gives lives at 2, 1 and 0, and
    // the loss that makes it -1 ends the game.
    do {
        // A missing or damaged rack ends the game, not the run: the score
        // reached goes to the title screen like any other.
        if (!PlayLife()) return;
    } while (g.Lives >= 0 && g.GameWon == 0);
    if (g.GameWon == 0) MessageBox("PLAYER TERMINATED", 12);
}

void RunGame() {
    auto& g = GameState();
    platform::ClearScreen();
    platform::CheckProgramIntegrity();
    platform::ClearScreen();
    AskWriteProtected();
    StartUpGame();
    g.Score = 0;
    for (;;) {
        TitleScreen(g.Score, FrameGlyph, std::span<const int16_t>(GameAssets().GlyphSet));
        g.RackNumber = 1;
        // Differs from rack 1, so PlayLife reads the file afresh even when the last game ended on
        // that rack.
        g.LoadedRack = 0;
        platform::ClearScreen();
        PlayGame();
    }
}

}  // namespace game
