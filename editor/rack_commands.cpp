/*
 * Carries out the commands that move between racks, save, copy, swap and scroll them. They share
 * the grid in memory, CurrentRack and RackChanged, which tells whether the grid has unsaved
 * changes. Commands that leave or reload a rack ask SaveQuestion first and stop when it gives 0;
 * ChangeToRack then reads the file and redraws.
 */
#include "editor/rack_commands.h"

#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/rack_files.h"
#include "library/screen/dialog_box.h"
#include "platform/platform.h"

namespace {

void ChangeToRack(int16_t rack) {
    EditorStateRecord& s = EditorState();
    s.CurrentRack = rack;
    LoadRack(s.CurrentRack);
    RedrawRack();
}

}  // namespace

// Gives 0 only when a wanted save failed, so the changes are not lost by going on. Answering no
// also gives 1 and leaves RackChanged at 1 until a rack is loaded.
int16_t SaveQuestion() {
    EditorStateRecord& s = EditorState();
    if (s.RackChanged != 1) return 1;
    const std::string question = "Changes have been made to Rack " + RackNumberText(s.CurrentRack) +
                                 ".  Do you wish to save them?";
    if (AskYesNo(question, 12) == 1) return SaveRack(s.CurrentRack);
    return 1;
}

int16_t ReadRackNumber(const std::string& lead, const std::string& prompt) {
    platform::LocateText(1, 1);
    platform::PrintText("MAX =" + platform::NumberText(HighestRack) + " ");
    if (!lead.empty()) platform::PrintTextNoBreak(lead);
    int16_t rack = platform::InputNumber(prompt);
    // A number beyond either end becomes the nearest valid rack instead of being asked for again.
    if (rack > HighestRack) rack = HighestRack;
    if (rack < LowestRack) rack = LowestRack;
    return rack;
}

void PreviousRack() {
    EditorStateRecord& s = EditorState();
    // Tested before the question, so no save is offered when there is no rack to go to.
    if (s.CurrentRack <= LowestRack) return;
    if (!SaveQuestion()) return;
    ChangeToRack(static_cast<int16_t>(s.CurrentRack - 1));
}

void NextRack() {
    EditorStateRecord& s = EditorState();
    if (s.CurrentRack >= HighestRack) return;
    if (!SaveQuestion()) return;
    ChangeToRack(static_cast<int16_t>(s.CurrentRack + 1));
}

void ReloadRack() {
    // After a yes the reload reads back what was just saved; only a no brings back the older file.
    if (!SaveQuestion()) return;
    ChangeToRack(EditorState().CurrentRack);
}

void SaveCurrentRack() {
    EditorStateRecord& s = EditorState();
    if (s.RackChanged == 1) {
        SaveRack(s.CurrentRack);
        return;
    }
    MessageBox("No changes made.  Rack " + RackNumberText(s.CurrentRack) + " not saved.", 12);
}

void GoToRack() {
    if (!SaveQuestion()) return;
    ChangeToRack(ReadRackNumber("", "Goto "));
}

void CopyRack() {
    EditorStateRecord& s = EditorState();
    if (s.RackChanged == 1) {
        const std::string question = "Changes have been made to this rack, Rack " +
                                     RackNumberText(s.CurrentRack) +
                                     ".  Do you still wish to copy a rack over it?";
        if (AskYesNo(question, 12) == 0) return;
        if (!SaveRack(s.CurrentRack)) return;
    }
    const int16_t source = ReadRackNumber("", "Copy from ");
    // CurrentRack stays as it is, so the save below writes the copied grid to the current rack's
    // file.
    LoadRack(source);
    // When the copy cannot be written, the copied rack stays in memory as an
    // unsaved change, so Ctrl-S can write it later.
    if (!SaveRack(s.CurrentRack)) s.RackChanged = 1;
    RedrawRack();
}

// Swaps through rack file 0. With current 5 and other 9, the grid goes to file 0, file 9 goes to
// file 5, file 0 goes to file 9, and file 5 is loaded again. Unsaved changes travel along, since
// the grid in memory is what goes to file 0.
void SwapRack() {
    EditorStateRecord& s = EditorState();
    const int16_t current = s.CurrentRack;
    const int16_t other = ReadRackNumber("Swap rack " + RackNumberText(current) + " with: ", "");
    // A failed step stops the swap before another file is overwritten, and
    // brings back the grid the user had in memory.
    const auto userGrid = s.RackGrid;
    // Kept because a successful SaveRack(0) already sets RackChanged to 0, though the current
    // rack's own file is not yet written.
    const int16_t userChanged = s.RackChanged;
    auto giveBack = [&](int16_t changed) {
        s.RackGrid = userGrid;
        s.RackChanged = changed;
        RedrawRack();
    };
    if (!SaveRack(0)) return giveBack(userChanged);
    LoadRack(other);
    if (!SaveRack(current)) return giveBack(userChanged);
    LoadRack(0);
    // The current rack's file already holds the other rack: the grid in
    // memory no longer matches it.
    if (!SaveRack(other)) return giveBack(1);
    LoadRack(current);
    RedrawRack();
}

void ScrollCommand(void (*scroll)()) {
    scroll();
    // Set after each scroll, without comparing the grid with what it was.
    EditorState().RackChanged = 1;
    RedrawRack();
}
