#include "editor/flow/rack_commands.h"

#include <vector>

#include "editor/flow/rack_files.h"
#include "editor/output/editor_screen.h"
#include "editor/rules/edit_history.h"
#include "editor/rules/rack_recovery.h"
#include "editor/rules/swap_journal.h"
#include "editor/state/editor_state.h"
#include "library/screen/dialog_box.h"
#include "library/screen/number_prompt.h"
#include "platform/files/files.h"
#include "platform/numbers/numbers.h"
#include "platform/program/program.h"
#include "platform/text/text.h"

using library::AskYesNo;
using library::LoadRackFile;
using library::MessageBox;
using library::RackFileMessage;
using library::RackFileRead;
using library::RackNumberText;
using library::RackWriteName;

namespace editor {

namespace {

constexpr int16_t MessageColour = 12;
// A rack file far beyond any rack is not kept aside for a swap.
constexpr size_t MostKeptBytes = 1 << 20;

void ChangeToRack(int16_t rack) {
    EditorStateRecord& s = EditorState();
    if (!LoadRack(rack)) {
        // The rack cannot be read: the editor stays on the rack it shows.
        RedrawRack();
        return;
    }
    s.CurrentRack = rack;
    RedrawRack();
    OfferRecoveredCopy();
}

// The number typed at the prompt, or none when the window was closed meanwhile
// (the prompt is then wiped at once and the close is answered by the main loop).
bool AskRackNumber(const std::string& prompt, int16_t& rack) {
    if (ReadRackNumber(prompt, rack)) return true;
    RedrawRack();
    return false;
}

// Carries out the writes of the plan in order; when one fails, the files
// written before it get their old bytes back (`undone` tells whether all of
// them did). "" or what the user is told.
std::string WriteAllOrNothing(const SwapPlan& plan, bool& undone) {
    undone = true;
    const std::vector<SwapWriteStep> steps = SwapWrites(plan);
    std::vector<platform::FileCopy> before(steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::string name = RackWriteName(steps[i].rack);
        const std::string failure = platform::KeepFileCopy(name, MostKeptBytes, before[i]);
        if (!failure.empty()) return RackFileMessage(failure, name) + ".  Nothing was swapped.";
    }
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::string failure = WriteRack(steps[i].rack, *steps[i].grid);
        if (failure.empty()) continue;
        std::string message = failure + ".  Nothing was swapped.";
        for (size_t j = i; j-- > 0;) {
            const std::string undo = platform::RestoreFileCopy(before[j]);
            if (undo.empty()) continue;
            undone = false;
            message += "  " + RackFileMessage(undo, RackWriteName(steps[j].rack)) +
                       " could not be put back.";
        }
        return message;
    }
    return "";
}

// Another program or editor may have written the rack file since this one
// read it: its change is only replaced when the user says so.
bool MayReplaceRackFile() {
    const int16_t rack = EditorState().CurrentRack;
    if (!RackFileChangedOnDisk(rack)) return true;
    const std::string question = "Rack " + RackNumberText(rack) +
                                 " has been changed on disk since it was loaded (by another "
                                 "program or editor).  Do you wish to replace it with yours?";
    return AskYesNo(question, MessageColour) == 1;
}

}  // namespace

void OfferRecoveredCopy() {
    EditorStateRecord& s = EditorState();
    s.RecoveredCopy.clear();
    // Two editors ended at once leave a copy each: each is offered in turn.
    for (const std::string& name : FindRecoveredCopies(s.CurrentRack)) {
        const std::string question = "Rack " + RackNumberText(s.CurrentRack) +
                                     " has changes that were never saved, kept in " + name +
                                     " when the editor was stopped.  Do you wish to load them?  "
                                     "(NO leaves the copy for later.)";
        if (AskYesNo(question, MessageColour) != 1) continue;
        const RackFileRead read = LoadRackFile(name, s.RackGrid);
        if (!read.message.empty()) {
            MessageBox(read.message, MessageColour);
            return;
        }
        s.RackChanged = 1;
        s.RecoveredCopy = name;
        RedrawRack();
        return;
    }
}

int16_t SaveQuestion() {
    EditorStateRecord& s = EditorState();
    if (s.RackChanged != 1) return 1;
    const std::string question = "Changes have been made to Rack " + RackNumberText(s.CurrentRack) +
                                 ".  Do you wish to save them?";
    if (AskYesNo(question, MessageColour) != 1) return 1;
    // Not replacing the changed file is a save that did not happen: the grid stays.
    if (!MayReplaceRackFile()) return 0;
    return SaveRack(s.CurrentRack);
}

bool ReadRackNumber(const std::string& prompt, int16_t& rack) {
    // A close that came while a question before the prompt was open (the save
    // question of Ctrl-G, the copy question of Ctrl-C) is answered by the main
    // loop as soon as the command gives up; a prompt now would only delay it.
    if (platform::CloseRequests() != EditorState().ClosesAnswered) return false;
    platform::LocateText(1, 1);
    platform::PrintText("MAX =" + platform::NumberText(HighestRack) + " ");
    // Over the rack: a refused reply is asked for again in place, and nothing
    // scrolls the rack away.
    int16_t typed = 0;
    if (!library::InputNumberUnlessClosed(prompt, typed)) return false;
    if (typed > HighestRack) typed = HighestRack;
    if (typed < LowestRack) typed = LowestRack;
    rack = typed;
    return true;
}

void PreviousRack() {
    EditorStateRecord& s = EditorState();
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
    if (!SaveQuestion()) return;
    ChangeToRack(EditorState().CurrentRack);
}

void SaveCurrentRack() {
    EditorStateRecord& s = EditorState();
    if (s.RackChanged == 1) {
        if (MayReplaceRackFile()) SaveRack(s.CurrentRack);
        return;
    }
    MessageBox("No changes made.  Rack " + RackNumberText(s.CurrentRack) + " not saved.",
               MessageColour);
}

void GoToRack() {
    if (!SaveQuestion()) return;
    int16_t rack = 0;
    if (!AskRackNumber("Goto ", rack)) return;
    ChangeToRack(rack);
}

void CopyRack() {
    EditorStateRecord& s = EditorState();
    if (s.RackChanged == 1) {
        const std::string question = "Changes have been made to this rack, Rack " +
                                     RackNumberText(s.CurrentRack) +
                                     ".  Do you still wish to copy a rack over it?";
        if (AskYesNo(question, MessageColour) == 0) return;
        if (!SaveRack(s.CurrentRack)) return;
    }
    int16_t source = 0;
    if (!AskRackNumber("Copy from ", source)) return;
    // The source is read in full before anything changes, so a damaged one
    // leaves the grid and every file as they were.
    RackGridCells copy = s.RackGrid;
    const std::string fault = ReadRack(source, copy);
    if (!fault.empty()) {
        RedrawRack();
        MessageBox(fault, MessageColour);
        return;
    }
    s.RackGrid = copy;
    // When the copy cannot be written, the copied rack stays in memory as an
    // unsaved change, so Ctrl-S can write it later.
    s.RackChanged = 1;
    RedrawRack();
    SaveRack(s.CurrentRack);
}

void SwapRack() {
    EditorStateRecord& s = EditorState();
    const int16_t current = s.CurrentRack;
    int16_t other = 0;
    if (!AskRackNumber("Swap rack " + RackNumberText(current) + " with: ", other)) return;
    // All or nothing: the other rack is read before any file is written, and a
    // write that fails takes back the ones before it. The grid in memory stays
    // the user's until every file holds its part.
    SwapPlan plan;
    plan.current = current;
    plan.other = other;
    plan.otherGets = s.RackGrid;
    plan.currentGets = s.RackGrid;
    const std::string fault = ReadRack(other, plan.currentGets);
    if (!fault.empty()) {
        RedrawRack();
        MessageBox(fault, MessageColour);
        return;
    }
    // Both racks' new contents go to disk before any rack file is replaced,
    // so that a kill on the way loses neither: the next start finishes it.
    const std::string unwritten = WriteSwapJournal(plan);
    if (!unwritten.empty()) {
        RedrawRack();
        MessageBox(unwritten + ".  Nothing was swapped.", MessageColour);
        return;
    }
    bool undone = true;
    const std::string unswapped = WriteAllOrNothing(plan, undone);
    std::string told = unswapped;
    // Where the racks are left half swapped the journal stays, and the next
    // start finishes the swap. Anywhere else a journal left behind would be
    // carried out again at the next start, over whatever the racks hold by then.
    if (!undone) told += "  The swap is finished at the next start.";
    const std::string stays = undone ? RemoveSwapJournal() : "";
    if (!stays.empty())
        told += (told.empty() ? "" : "  ") + SwapJournalName() + " cannot be removed (" + stays +
                "); remove it before the editor starts again.";
    if (unswapped.empty()) {
        RecoveredWorkSaved();
        if (other != current) s.RackGrid = plan.currentGets;
        s.RackChanged = 0;
        s.LoadedRackFile = RackFileState(current);
        GridLoaded(plan.otherGets, false);
    }
    RedrawRack();
    if (!told.empty()) MessageBox(told, MessageColour);
}

void ScrollCommand(void (*scroll)()) {
    scroll();
    EditorState().RackChanged = 1;
    RedrawRack();
}

}  // namespace editor
