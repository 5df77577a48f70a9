/*
 * Makes a swap of two racks restartable by storing both new contents in a journal before a rack
 * file is touched. The order is WriteSwapJournal, the writes listed by SwapWrites, then
 * RemoveSwapJournal. At the next start FinishCutShortSwap reads a journal that is still there,
 * checks that it is whole and runs the same list of writes again. It removes the journal only
 * after the last write succeeded, so a failure on the way can be retried.
 */
#include "editor/rules/swap_journal.h"

#include <array>
#include <vector>

#include "library/files/memory_image.h"
#include "library/files/rack_file.h"
#include "library/settings/family.h"
#include "platform/files/files.h"

using library::PackRackData;
using library::RackFileMessage;
using library::RackNumberText;
using library::RackWriteName;
using library::SavedRackLength;
using library::SaveRackFile;
using library::UnpackRackData;

namespace editor {

namespace {

constexpr int16_t ScratchRack = 0;
// The two rack numbers as words, then the two grids as rack files store them.
constexpr size_t NumbersBytes = 4;
constexpr size_t JournalBytes = NumbersBytes + 2 * size_t{SavedRackLength};

// Low byte first: 300 is 0x012C and goes out as 0x2C, 0x01.
void PutWord(std::vector<uint8_t>& bytes, int16_t value) {
    const auto word = static_cast<uint16_t>(value);
    bytes.push_back(static_cast<uint8_t>(word & 0xFF));
    bytes.push_back(static_cast<uint8_t>(word >> 8));
}

// Takes back what PutWord wrote: 0x2C and 0x01 give 300.
int16_t WordAt(const std::array<uint8_t, JournalBytes>& bytes, size_t at) {
    return static_cast<int16_t>(static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8));
}

bool IsRack(int16_t rack) {
    return rack >= LowestRack && rack <= HighestRack;
}

std::string Racks(const SwapPlan& plan) {
    return "racks " + RackNumberText(plan.current) + " and " + RackNumberText(plan.other);
}

}  // namespace

std::string SwapJournalName() {
    return std::string(library::FamilyName) + ".SWP";
}

std::string WriteSwapJournal(const SwapPlan& plan) {
    std::vector<uint8_t> bytes;
    bytes.reserve(JournalBytes);
    PutWord(bytes, plan.current);
    PutWord(bytes, plan.other);
    // The order is part of the format: FinishCutShortSwap takes the first grid as currentGets.
    for (const RackGridCells* grid : {&plan.currentGets, &plan.otherGets}) {
        const std::vector<uint8_t> data = PackRackData(*grid);
        bytes.insert(bytes.end(), data.begin(), data.end());
    }
    const std::string failure = platform::WriteMemoryImage(SwapJournalName(), bytes);
    return failure.empty() ? "" : RackFileMessage(failure, SwapJournalName());
}

std::string RemoveSwapJournal() {
    return platform::RemoveFile(SwapJournalName());
}

// The steps point into the plan, so the plan must outlive them and must not be a temporary.
std::vector<SwapWriteStep> SwapWrites(const SwapPlan& plan) {
    std::vector<SwapWriteStep> steps = {{ScratchRack, &plan.otherGets},
                                        {plan.other, &plan.otherGets}};
    // For a rack swapped with itself this step would write currentGets over the grid just saved.
    if (plan.other != plan.current) steps.push_back({plan.current, &plan.currentGets});
    return steps;
}

std::string FinishCutShortSwap(CutShortSwap& outcome) {
    outcome = CutShortSwap::None;
    const std::string name = SwapJournalName();
    std::array<uint8_t, JournalBytes> bytes{};
    const platform::ImageRead read = platform::ReadMemoryImage(name, bytes);
    if (read.status == platform::ImageStatus::NotFound) return "";
    SwapPlan plan;
    plan.current = WordAt(bytes, 0);
    plan.other = WordAt(bytes, 2);
    // The declared length is compared too, as an image longer than the buffer is cut to it and can
    // still read as Ok.
    const bool whole = read.status == platform::ImageStatus::Ok &&
                       read.declaredLength == JournalBytes && read.copied == JournalBytes &&
                       IsRack(plan.current) && IsRack(plan.other);
    if (!whole) {
        outcome = CutShortSwap::Damaged;
        const std::string fault = read.status == platform::ImageStatus::Ok
                                      ? std::string("Bad file format")
                                      : library::ImageFault(read.status);
        return RackFileMessage(fault, name) +
               ".  This note of a rack swap cut short was left as it is; no rack was changed.";
    }
    const std::span<const uint8_t> grids(bytes.data() + NumbersBytes, 2 * size_t{SavedRackLength});
    UnpackRackData(grids.first(SavedRackLength), plan.currentGets);
    UnpackRackData(grids.subspan(SavedRackLength), plan.otherGets);
    const std::string cutShort =
        "A swap of " + Racks(plan) + " was cut short when the editor was stopped";
    // Starts from the first step whatever was done before: the contents are fixed, so writing a
    // rack twice gives the same file.
    for (const SwapWriteStep& step : SwapWrites(plan)) {
        const std::string failure = SaveRackFile(RackWriteName(step.rack), *step.grid);
        if (failure.empty()) continue;
        outcome = CutShortSwap::Stuck;
        return cutShort + ", and it cannot be finished: " + failure + ".  Both racks are kept in " +
               name + ".";
    }
    const std::string failure = RemoveSwapJournal();
    // With the journal left behind, the next start would write these contents over later edits,
    // hence Stuck.
    if (!failure.empty()) {
        outcome = CutShortSwap::Stuck;
        return cutShort + ".  It has been finished, but " + name + " cannot be removed (" +
               failure + "); remove it before the editor starts again.";
    }
    outcome = CutShortSwap::Finished;
    return cutShort + ".  It has now been finished.";
}

}  // namespace editor
