// Unsaved work kept when the editor is told to end (a logout, a shutdown, a
// second Ctrl-C): the grid written beside its rack file as a recovered copy,
// found again when the rack is next loaded and removed once it is saved.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace editor {

// "RACK7.rbl.save" for copy 1, then "RACK7.rbl.save2" up to "RACK7.rbl.save99".
std::string RecoveredCopyName(int16_t rack, int copy);
// The recovered copies of the rack on disk, first copy first, as spelt there.
std::vector<std::string> FindRecoveredCopies(int16_t rack);

// The routine the platform runs when the editor is told to end: with unsaved
// changes the grid goes to a new file under the first copy name of the current
// rack that nothing holds (the copy it was loaded from, whose contents it
// holds, then goes), and standard error names that file (or says why it
// could not be written).
void KeepUnsavedWork(int signal);

// The grid was saved: the recovered copy it came from is no longer needed.
void RecoveredWorkSaved();

}  // namespace editor
