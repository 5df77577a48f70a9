// Unsaved work kept when the editor is told to end (a logout, a shutdown, a
// second Ctrl-C): the grid written beside its rack file as a recovered copy,
// and the offer to take that copy back when the rack is next loaded.
#pragma once

#include <cstdint>
#include <string>

// "RACK7.rbl.save" for copy 1, then "RACK7.rbl.save2" up to "RACK7.rbl.save99".
std::string RecoveredCopyName(int16_t rack, int copy);
// The first recovered copy of the rack on disk, or "".
std::string FindRecoveredCopy(int16_t rack);

// The routine the platform runs when the editor is told to end: with unsaved
// changes the grid goes to the first free copy name of the current rack, and
// standard error says where (or why it could not be written).
void KeepUnsavedWork(int signal);

// After rack n was loaded for editing: when a recovered copy of it exists,
// asks whether to take it; YES puts it in the grid as unsaved changes.
void OfferRecoveredCopy();
// The grid was saved: the recovered copy it came from is no longer needed.
void RecoveredWorkSaved();
