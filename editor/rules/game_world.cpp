/*
 * Copies the editor's grid and settings into the game's own records, so that the game's rules run
 * on work not yet saved. KeepEditorScreen has to come before PutGridInGame, which loads pictures
 * and changes the shared screen values; RestoreEditorScreen puts them back afterwards.
 * PutCellsInGame refreshes just the cells.
 */
#include "editor/rules/game_world.h"

#include <vector>

#include "editor/state/editor_state.h"
#include "game/rules/game_assets.h"
#include "game/rules/ground_table.h"
#include "game/rules/pacing.h"
#include "game/rules/rack_grid.h"
#include "game/state/game_state.h"
#include "library/files/memory_image.h"
#include "library/settings/family.h"
#include "platform/files/files.h"

using game::DelayCountFor;
using game::DrawingState;
using game::GameAssets;
using game::GameState;
using game::RackGrid;
using game::StartingCount;
using library::Display;
using library::LibrarySettings;

namespace editor {

// Reads the files in order and reports the first fault. The mode's extension is cut at its first
// NUL; without one, find gives npos and substr keeps the whole text.
std::string GameFilesFault() {
    const std::string extension =
        Display().ModeExtension.substr(0, Display().ModeExtension.find('\0'));
    const struct {
        std::string name;
        size_t bytes;
    } files[] = {
        {game::GroundFileName, 2 * game::GroundCodes},
        {std::string(library::FamilyName) + "." + extension, 2 * library::BlockSetWords},
        {std::string(game::GlyphSetName) + "." + extension, 2 * library::GlyphSetWords},
    };
    for (const auto& file : files) {
        std::vector<uint8_t> bytes(file.bytes);
        const platform::ImageRead read = platform::ReadMemoryImage(file.name, bytes);
        if (read.status != platform::ImageStatus::Ok)
            return library::ImageFault(read.status) + " " + file.name;
    }
    return "";
}

EditorScreenValues KeepEditorScreen() {
    return {Display(), LibrarySettings()};
}

void RestoreEditorScreen(const EditorScreenValues& values) {
    Display() = values.display;
    LibrarySettings() = values.settings;
}

void PutGridInGame() {
    const EditorStateRecord& s = EditorState();
    // The reset comes first, as it would wipe the fields set below.
    game::ResetGameState();
    game::LoadGameTables();
    GameAssets().GraphicsMode = s.GraphicsMode;
    game::LoadImageSets();
    auto& g = GameState();
    g.StockA = StartingCount;
    g.StockB = StartingCount;
    g.Lives = StartingCount;
    g.RackNumber = s.CurrentRack;
    // Equal to RackNumber, so PlayLife does not load the rack file over the grid.
    g.LoadedRack = s.CurrentRack;
    g.SoundSetting = s.SoundCode;
    g.DelayCount = DelayCountFor(s.CalibrationCount);
    DrawingState().Output = 1;
    PutCellsInGame();
}

void PutCellsInGame() {
    RackGrid().Cells = EditorState().RackGrid;
    ++RackGrid().Writes;
}

bool GridHasStart() {
    // SearchStart takes no grid and looks in the game's, so the cells are copied first.
    PutCellsInGame();
    float x = 0, y = 0;
    return game::SearchStart(x, y);
}

}  // namespace editor
