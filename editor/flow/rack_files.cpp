#include "editor/flow/rack_files.h"

#include "editor/rules/edit_history.h"
#include "editor/rules/rack_recovery.h"
#include "library/screen/dialog_box.h"
#include "platform/files/files.h"

using library::LoadRackFile;
using library::MessageBox;
using library::RackFileName;
using library::RackFileRead;
using library::RackWriteName;
using library::SaveRackFile;

namespace editor {

namespace {
constexpr int16_t MessageColour = 12;
// Any rack file the editor writes is far shorter; a longer one is told apart
// by its size.
constexpr size_t MostComparedBytes = 1 << 20;
}  // namespace

platform::FileState RackFileState(int16_t rack) {
    return platform::StateOfFile(RackFileName(rack), MostComparedBytes);
}

bool RackFileChangedOnDisk(int16_t rack) {
    const platform::FileState now = RackFileState(rack);
    // What is no ordinary file cannot be written over; the save says so itself.
    return now.ordinary && now != EditorState().LoadedRackFile;
}

std::string ReadRack(int16_t rack, RackGridCells& grid) {
    const RackFileRead read = LoadRackFile(RackFileName(rack), grid);
    if (read.status == platform::ImageStatus::NotFound) {
        grid.fill(0);
        return "";
    }
    return read.message;
}

std::string WriteRack(int16_t rack, const RackGridCells& grid) {
    return SaveRackFile(RackWriteName(rack), grid);
}

int16_t LoadRack(int16_t rack) {
    EditorStateRecord& s = EditorState();
    const RackGridCells before = s.RackGrid;
    platform::FileState loaded = RackFileState(rack);
    const std::string fault = ReadRack(rack, s.RackGrid);
    if (!fault.empty()) {
        // Showing an empty grid in its place would later be saved over it.
        MessageBox(fault, MessageColour);
        return 0;
    }
    s.RackChanged = 0;
    s.LoadedRackFile = std::move(loaded);
    GridLoaded(before, rack == s.CurrentRack);
    return 1;
}

int16_t SaveRack(int16_t rack) {
    EditorStateRecord& s = EditorState();
    const std::string failure = WriteRack(rack, s.RackGrid);
    if (!failure.empty()) {
        // The user's work stays in memory and can be saved once the disk is fixed.
        MessageBox(failure, MessageColour);
        return 0;
    }
    s.RackChanged = 0;
    if (rack == s.CurrentRack) {
        RecoveredWorkSaved();
        s.LoadedRackFile = RackFileState(rack);
        GridIsTheFile();
    }
    return 1;
}

}  // namespace editor
