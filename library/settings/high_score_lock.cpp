#include "library/settings/high_score_lock.h"

#include <cstdio>
#include <optional>

#include "library/screen/dialog_box.h"
#include "library/screen/dialog_layout.h"
#include "library/screen/push_buttons.h"
#include "library/settings/high_score_file.h"
#include "platform/files/files.h"
#include "platform/program/program.h"

namespace library {

namespace {

constexpr double StepSeconds = 0.05;
// Steps before the box appears: a holder that lets go within a second (the
// usual save of another game) is never mentioned.
constexpr int QuietSteps = 20;
constexpr int16_t NoticeColour = 14;
const std::string GiveUpButton = "GIVE UP";

std::string WaitingNotice() {
    return HighScoreFileName() +
           " is in use by another program.  Waiting to save your entry "
           "(G gives up).";
}

std::string GiveUpQuestion() {
    return "Give up saving your entry?  It stays in this game's table until the game ends.";
}

// While the box waits, a close is answered here rather than at the next
// poll, so that the player hears what became of the entry.
struct CloseEndsTheWait {
    CloseEndsTheWait() : closesBefore(platform::CloseRequests()) {
        platform::SetCloseAction(platform::CloseAction::Report);
    }
    ~CloseEndsTheWait() { platform::SetCloseAction(platform::CloseAction::EndProgram); }
    CloseEndsTheWait(const CloseEndsTheWait&) = delete;
    CloseEndsTheWait& operator=(const CloseEndsTheWait&) = delete;
    bool Closed() const { return platform::CloseRequests() != closesBefore; }
    int closesBefore;
};

[[noreturn]] void EndUnsaved() {
    std::fprintf(stderr, "%s was in use by another program: the entry was not saved\n",
                 HighScoreFileName().c_str());
    std::fflush(stderr);
    ExitToDos();
}

}  // namespace

HighScoreLockOutcome WaitForHighScoreLock(platform::FileUpdateLock& lock) {
    if (lock.Held()) return HighScoreLockOutcome::Held;
    if (!lock.Busy()) return HighScoreLockOutcome::NoLock;
    const CloseEndsTheWait closeEndsTheWait;
    std::optional<DialogFrame> box;
    HighScoreLockOutcome outcome = HighScoreLockOutcome::Held;
    for (int step = 1;; ++step) {
        if (lock.WaitFor(StepSeconds)) break;
        if (closeEndsTheWait.Closed()) {
            if (box) CloseDialog(*box);
            EndUnsaved();
        }
        if (!lock.Busy()) {
            outcome = HighScoreLockOutcome::NoLock;
            break;
        }
        if (step < QuietSteps) continue;
        if (!box) box = OpenDialog(WaitingNotice(), GiveUpButton, NoticeColour);
        // Keys typed before the box showed are left for the title screen.
        if (ReadKeyOrButton() != GiveUpButton) continue;
        if (AskYesNo(GiveUpQuestion(), NoticeColour) == 1) {
            outcome = HighScoreLockOutcome::GaveUp;
            break;
        }
    }
    if (box) CloseDialog(*box);
    return outcome;
}

}  // namespace library
