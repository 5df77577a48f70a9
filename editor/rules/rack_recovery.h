// Unsaved work kept when the editor is told to end (a logout, a shutdown, a
// second Ctrl-C): the grid written beside its rack file as a recovered copy,
// found again when the rack is next loaded and removed once it is saved.
#pragma once

#include <cstdint>
#include <string>

namespace editor {

// "RACK7.rbl.save" for copy 1, then "RACK7.rbl.save2" up to "RACK7.rbl.save99".
std::string RecoveredCopyName(int16_t rack, int copy);
// The first recovered copy of the rack on disk, or "".
std::string FindRecoveredCopy(int16_t rack);

// The routine the platform runs when the editor is told to end: with unsaved
// changes the grid goes to the first free copy name of the current rack (or
// over the copy it was loaded from, whose contents it holds), and standard
// error says where (or why it could not be written).
void KeepUnsavedWork(int signal);

// The grid was saved: the recovered copy it came from is no longer needed.
void RecoveredWorkSaved();

}  // namespace editor
