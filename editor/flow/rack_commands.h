// The commands that load, save, page, copy, swap and scroll whole racks, with
// the question that guards unsaved changes.
#pragma once

#include <cstdint>
#include <string>

namespace editor {

// Offers unsaved changes for saving. 1 when the caller may go on and replace
// the grid; 0 when the user wanted the rack saved and the save failed.
int16_t SaveQuestion();

// Shows "MAX = 99 " at the top left and reads a number after the prompt on
// the next row, limited to 1..99; the screen is as it was after each reply.
// False, `rack` untouched, when the window is closed while it waits or was
// closed before it and the close is not yet answered (then nothing is shown).
bool ReadRackNumber(const std::string& prompt, int16_t& rack);

// After the current rack was loaded for editing: when a recovered copy of it
// exists, asks whether to take it; YES puts it in the grid as unsaved changes.
void OfferRecoveredCopy();

void PreviousRack();
void NextRack();
void ReloadRack();
void SaveCurrentRack();
void GoToRack();
void CopyRack();
void SwapRack();
void ScrollCommand(void (*scroll)());

}  // namespace editor
