// The editor's program-wide state: the rack grid being edited, the cursor,
// the current rack and character set, the block image set and the start-up choices.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "library/files/blocks.h"
#include "library/files/rack_file.h"
#include "library/screen/display.h"
#include "platform/files/files.h"

namespace editor {

using RackGridCells = std::array<int16_t, library::RackCells>;  // cell (col, row) at col + 45 * row

constexpr int16_t CursorImage = library::PictureBall;
constexpr int16_t BlankImage = library::PictureBlank;
// Block numbers 0..141 have a key name; anything else in a loaded rack has none.
constexpr int16_t HighestBlock = 141;
constexpr int16_t NoBlockChosen = -1;
constexpr int16_t LowestRack = 1;
constexpr int16_t HighestRack = 99;

// One undoable change of the grid: the cells it changed, each with its block
// before and after.
struct CellChange {
    uint16_t cell;  // col + 45 * row
    int16_t before;
    int16_t after;
};
using GridChange = std::vector<CellChange>;

// The changes since the rack was loaded, and the grid as its file holds it
// (as last loaded or saved), which the changed mark follows after an undo.
struct EditHistoryRecord {
    std::vector<GridChange> undo;
    std::vector<GridChange> redo;
    RackGridCells fileGrid{};
    // Counts the histories started, so that a command that loaded a rack
    // is told from one that only changed the grid.
    uint32_t started = 0;
};

struct EditorStateRecord {
    RackGridCells RackGrid{};
    int16_t CursorColumn = 1;  // 1..43
    int16_t CursorRow = 1;     // 1..25
    int16_t CurrentRack = 1;   // 1..99
    int16_t RackChanged = 0;
    // The recovered copy whose contents the grid took; removed once saved.
    std::string RecoveredCopy;
    // The current rack's file as the editor last read or wrote it, so that a
    // save can tell that another program changed it meanwhile.
    platform::FileState LoadedRackFile;
    int16_t CurrentSet = 1;  // 1..7
    std::array<std::string, HighestBlock + 1> BlockKeyName{};
    std::vector<int16_t> ImageSet = std::vector<int16_t>(library::BlockSetWords, 0);
    int16_t SkipSize = 0;
    int16_t NumBlocks = 0;
    int16_t XSize = 7;
    int16_t YSize = 7;
    int16_t GraphicsMode = 0;
    int16_t SoundCode = 0;
    int16_t CalibrationCount = 0;
    // The closes of the window answered so far; a new one asks again.
    int ClosesAnswered = 0;
    EditHistoryRecord History;
    // The mouse: the block its left button places (the last one chosen by a
    // drawing key or in the strip; none at first), the button held down over
    // the rack (0 none, 1 left, 2 right) and the grid before that stroke.
    int16_t ChosenBlock = NoBlockChosen;
    int16_t HeldButton = 0;
    RackGridCells StrokeBefore{};
    // A key read while pointer events that came before it were still waiting.
    std::string HeldKey;
};

EditorStateRecord& EditorState();
void ResetEditorState();  // for tests

// The cell (col, row) of the grid; col 0..44, row 0..27.
inline int16_t& RackCell(int16_t col, int16_t row) {
    return EditorState().RackGrid[static_cast<size_t>(col + library::RackColumns * row)];
}

}  // namespace editor
