#include "editor/rules/rack_recovery.h"

#include <cstdio>

#include "editor/state/editor_state.h"
#include "library/files/file_services.h"
#include "library/files/rack_file.h"
#include "platform/files/files.h"
#include "platform/numbers/numbers.h"

using library::FindFile;
using library::RackNumberText;
using library::RackWriteName;
using library::SaveNewRackFile;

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

std::vector<std::string> FindRecoveredCopies(int16_t rack) {
    std::vector<std::string> found;
    for (int copy = 1; copy <= MostCopies; ++copy) {
        const std::string name = RecoveredCopyName(rack, copy);
        // The editor makes its copies as files of their own: a link at the
        // name is none of its copies, and is neither offered nor read.
        if (platform::IsOrdinaryFileEntry(name)) found.push_back(platform::ResolveFileName(name));
    }
    return found;
}

void KeepUnsavedWork(int) {
    const EditorStateRecord& s = EditorState();
    if (s.RackChanged != 1) return;
    const std::string rack = RackNumberText(s.CurrentRack);
    // Each copy is made under a name nothing holds, never through a link nor
    // over another copy: two editors ended at once each keep their own, and
    // each names the one it made.
    for (int copy = 1; copy <= MostCopies; ++copy) {
        const std::string name = RecoveredCopyName(s.CurrentRack, copy);
        if (NameTaken(name)) continue;
        const std::string failure = SaveNewRackFile(name, s.RackGrid);
        if (failure.find("File already exists") == 0) continue;
        if (!failure.empty()) {
            std::fprintf(stderr, "The unsaved changes of Rack %s could not be kept: %s\n",
                         rack.c_str(), failure.c_str());
            std::fflush(stderr);
            return;
        }
        // The grid took the contents of the copy it was loaded from and holds
        // all of it, so that copy goes: the next load offers this work.
        if (!s.RecoveredCopy.empty() && !platform::SameIgnoringCase(s.RecoveredCopy, name))
            platform::RemoveFile(s.RecoveredCopy);
        std::fprintf(stderr, "The unsaved changes of Rack %s are kept in %s\n", rack.c_str(),
                     platform::ResolveFileName(name).c_str());
        std::fflush(stderr);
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
