/*
 * Copies the editor's grid and settings into the game's shared records, so that the game's own
 * rules can run on the rack being edited. The editor's grid is only read here. A caller takes
 * KeepEditorScreen before the game changes the display or library settings and hands the result to
 * RestoreEditorScreen afterwards.
 */
#include "editor/game_world.h"

#include "editor/editor_state.h"
#include "game/game_assets.h"
#include "game/game_state.h"
#include "game/pacing.h"
#include "game/rack_grid.h"
#include "platform/platform.h"

using game::DelayCountFor;
using game::DrawingState;
using game::GameAssets;
using game::GameState;
using game::RackGrid;
using library::Display;
using library::LibrarySettings;

namespace editor {

namespace {
constexpr int16_t StartingCount = 4;
}  // namespace

EditorScreenValues KeepEditorScreen() {
    return {Display(), LibrarySettings()};
}

void RestoreEditorScreen(const EditorScreenValues& values) {
    Display() = values.display;
    LibrarySettings() = values.settings;
}

void PutGridInGame() {
    const EditorStateRecord& s = EditorState();
    game::ResetGameState();
    game::LoadGameTables();
    GameAssets().GraphicsMode = s.GraphicsMode;
    game::LoadImageSets();
    auto& g = GameState();
    g.StockA = StartingCount;
    g.StockB = StartingCount;
    g.Lives = StartingCount;
    g.RackNumber = s.CurrentRack;
    g.LoadedRack = s.CurrentRack;
    g.SoundSetting = s.SoundCode;
    g.DelayCount = DelayCountFor(s.CalibrationCount);
    DrawingState().Drawing = 1;
    PutCellsInGame();
}

void PutCellsInGame() {
    RackGrid().Cells = EditorState().RackGrid;
    ++RackGrid().Writes;
}

// Asking replaces the game's cells with the editor's, even when the answer is no; the position
// found is dropped.
bool GridHasStart() {
    PutCellsInGame();
    float x = 0, y = 0;
    return game::SearchStart(x, y);
}

}  // namespace editor
