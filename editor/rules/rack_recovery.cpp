#include "editor/rules/rack_recovery.h"

#include <cstdio>

#include "editor/state/editor_state.h"
#include "library/files/file_services.h"
#include "library/files/rack_file.h"
#include "platform/files/files.h"

using library::FileExists;
using library::FindFile;
using library::RackNumberText;
using library::RackWriteName;
using library::SaveRackFile;

namespace editor {

namespace {

constexpr int MostCopies = 99;
// Any entry, folders and hidden ones too, takes a name.
constexpr int AnyEntry = 1 | 2 | 4 | 16 | 32;

bool NameTaken(const std::string& name) {
    return FindFile(name, AnyEntry) == 0;
}

}  // namespace

std::string RecoveredCopyName(int16_t rack, int copy) {
    std::string name = RackWriteName(rack) + ".save";
    if (copy > 1) name += std::to_string(copy);
    return name;
}

std::string FindRecoveredCopy(int16_t rack) {
    for (int copy = 1; copy <= MostCopies; ++copy) {
        const std::string name = RecoveredCopyName(rack, copy);
        if (FileExists(name) == 1) return name;
    }
    return "";
}

namespace {

void KeepGridIn(const std::string& name, const std::string& rack) {
    const std::string failure = SaveRackFile(name, EditorState().RackGrid);
    if (failure.empty())
        std::fprintf(stderr, "The unsaved changes of Rack %s are kept in %s\n", rack.c_str(),
                     name.c_str());
    else
        std::fprintf(stderr, "The unsaved changes of Rack %s could not be kept: %s\n", rack.c_str(),
                     failure.c_str());
    std::fflush(stderr);
}

}  // namespace

void KeepUnsavedWork(int) {
    const EditorStateRecord& s = EditorState();
    if (s.RackChanged != 1) return;
    const std::string rack = RackNumberText(s.CurrentRack);
    // The grid took the contents of this copy and holds all of it, so it takes
    // the copy's place: the next load offers this work and not an older copy.
    if (!s.RecoveredCopy.empty()) {
        KeepGridIn(s.RecoveredCopy, rack);
        return;
    }
    // An earlier copy may hold work of its own: it is never overwritten.
    for (int copy = 1; copy <= MostCopies; ++copy) {
        const std::string name = RecoveredCopyName(s.CurrentRack, copy);
        if (NameTaken(name)) continue;
        KeepGridIn(name, rack);
        return;
    }
    std::fprintf(stderr, "The unsaved changes of Rack %s could not be kept: %s to %s are taken\n",
                 rack.c_str(), RecoveredCopyName(s.CurrentRack, 1).c_str(),
                 RecoveredCopyName(s.CurrentRack, MostCopies).c_str());
    std::fflush(stderr);
}

void RecoveredWorkSaved() {
    EditorStateRecord& s = EditorState();
    if (s.RecoveredCopy.empty()) return;
    // A copy that cannot be removed only comes up again at the next load.
    platform::RemoveFile(s.RecoveredCopy);
    s.RecoveredCopy.clear();
}

}  // namespace editor
