/*
 * Runs the whole session: start-up once, then title and game in turn without end, the last score
 * being carried back to the title. Control nests as run, game, life and tick, and the levels talk
 * through the shared game state: RackNumber against LoadedRack decides whether a rack is loaded,
 * while Alive and RackCompleted end the tick loop. Start-up has to come first, because the title
 * is drawn with the glyph set it loads.
 */
#include "game/game_flow.h"

#include <span>
#include <string>

#include "game/ball_drawing.h"
#include "game/ball_position.h"
#include "game/explosion.h"
#include "game/game_state.h"
#include "game/ground_table.h"
#include "game/physics.h"
#include "game/rack_completion.h"
#include "game/rack_grid.h"
#include "game/scoring.h"
#include "library/screen/dialog_box.h"
#include "library/screen/display.h"
#include "library/settings/settings.h"
#include "library/settings/startup_options.h"
#include "library/settings/title_screen.h"
#include "platform/platform.h"

namespace {
constexpr const char* FamilyName = "TUMBIX";
constexpr float Version = 2.1f;
constexpr int16_t StartingCount = 4;
constexpr int16_t FrameGlyph = 38;
}  // namespace

void LoadImageSets() {
    auto& g = GameState();
    ImageSetHeader& b = g.BlockHeader;
    LoadImageSet("TUMBIX", g.BlockSet, b.skipSize, b.count, b.width, b.height);
    // The physics counts 7 pixels to a block whatever the pictures say, so
    // other sizes would draw one rack and play another.
    if (b.width != 7 || b.height != 7)
        platform::FatalError("TUMBIX." + Display().ModeExtension +
                             ": the block pictures must be 7 x 7 pixels");
    ImageSetHeader& h = g.GlyphHeader;
    LoadImageSet("TUMBIXH", g.GlyphSet, h.skipSize, h.count, h.width, h.height);
}

int16_t DelayCountFor(int16_t calibrationCount) {
    // Worked out as a long so that a large count cannot overflow before the limit is applied: 2
    // gives 8 and so no delay, 3 gives 12, and 8192 gives 32768, which is held at 32767.
    const long count = 4L * calibrationCount;
    if (count < 10) return 0;
    return static_cast<int16_t>(count > 32767 ? 32767 : count);
}

void StartUpGame() {
    auto& g = GameState();
    InitGameTables();
    g.SoundSetting = 0;
    ChooseStartupOptions(FamilyName, g.GraphicsMode, g.SoundSetting, 0);
    // A configuration line that names no mode leaves the value as it came in;
    // the menus' default then stands in for it.
    if (!IsGraphicsMode(g.GraphicsMode)) g.GraphicsMode = 1;
    int16_t maxX = 0, maxY = 0, maxColour = 0;
    std::string extension;
    SetGraphicsValues(g.GraphicsMode, maxX, maxY, maxColour, extension);
    int16_t calibration = 0;
    InitLibrary(FamilyName, Version, calibration, 1);
    g.DelayCount = DelayCountFor(calibration);
    if (g.GraphicsMode == 5) LoadPalette("00000001.rgb");
    LoadImageSets();
    // Needs the block width that LoadImageSets has just read and checked, so it cannot move above
    // that call.
    BuildCellOfPixel(g.BlockHeader.width);
}

bool PlayLife() {
    auto& g = GameState();
    // When the two numbers agree the load is skipped and the life starts on the grid already held.
    if (g.LoadedRack != g.RackNumber && !LoadRack(g.RackNumber)) return false;
    StartLife();
    g.Alive = 1;
    g.RackCompleted = 0;
    DrawBall();
    g.LastIX = FloorToInt(g.x);
    g.LastIY = FloorToInt(g.y);
    while (g.Alive != 0 && g.RackCompleted == 0) Tick();
    DrawStatusCounters();
    // Time below zero counts as a lost ball whatever Alive says. The completion test below is
    // separate, so a tick that does both costs a life and still completes the rack.
    if (g.Alive == 0 || g.TimeLeft < 0.0f) {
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
    // The loop below also plays with 0 left: 4, 3, 2, 1 and 0 make five balls if none is gained,
    // and -1 ends the game.
    g.Lives = StartingCount;
    g.Score = 0;
    g.GameWon = 0;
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
        TitleScreen(g.Score, FrameGlyph, std::span<const int16_t>(g.GlyphSet));
        g.RackNumber = 1;
        // Forces a fresh load even if the last game ended on rack 1.
        g.LoadedRack = 0;
        platform::ClearScreen();
        PlayGame();
    }
}
