// The game's rules and pictures over the grid being edited, for test-play and
// the route check: the game's records set as a game begins the rack, with
// the grid as it stands, and the library's screen values the editor keeps.
#pragma once

#include <string>

#include "library/screen/display.h"
#include "library/settings/settings.h"

namespace editor {

// What loading the game's pictures changes under the editor's own drawing.
struct EditorScreenValues {
    library::DisplayRecord display;
    library::LibrarySettingsRecord settings;
};
EditorScreenValues KeepEditorScreen();
void RestoreEditorScreen(const EditorScreenValues& values);

// "" when the game's files can be read (the ground table, the block and
// glyph sets of the editor's mode), else the fault and the file's name, as
// the game would end with it.
std::string GameFilesFault();

// The game's tables and the image sets of the editor's mode, then the game's
// records as a game begins rack CurrentRack, holding the grid as it stands:
// the counters of a fresh game, the editor's sound choice and pace.
void PutGridInGame();

// The game's grid made the grid as it stands.
void PutCellsInGame();
// Whether the grid holds a block the ball can begin on.
bool GridHasStart();

}  // namespace editor
