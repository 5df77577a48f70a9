// The note a swap of two racks writes before it replaces any rack file: both
// racks' new contents, so that a swap cut short (a kill, a crash, a power
// cut) is finished at the next start and neither rack is ever lost.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/state/editor_state.h"

namespace editor {

struct SwapPlan {
    int16_t current = 0;
    int16_t other = 0;
    RackGridCells currentGets{};  // what the other rack's file held
    RackGridCells otherGets{};    // the grid as it was in memory; the scratch rack too
};

// "TUMBIX.SWP", in the family's naming.
std::string SwapJournalName();

// Writes the plan whole (a kill leaves the old state or the new one): "" or
// the message of the failure.
std::string WriteSwapJournal(const SwapPlan& plan);
// "" (also when there is none) or the DOS message of the failure.
std::string RemoveSwapJournal();

// The rack files the plan writes, in order: the scratch rack, the other rack,
// the current one (only the other when a rack is swapped with itself).
struct SwapWriteStep {
    int16_t rack;
    const RackGridCells* grid;
};
std::vector<SwapWriteStep> SwapWrites(const SwapPlan& plan);

// At start: a journal left by a swap that was cut short is carried out and
// removed. "" when there was none; else the sentence that tells the user.
enum class CutShortSwap {
    None,
    Finished,
    Damaged,  // left as it is; no rack was changed
    Stuck,    // a write or the removal failed: the journal must stay, and no
              // rack may be edited over it
};
std::string FinishCutShortSwap(CutShortSwap& outcome);

}  // namespace editor
