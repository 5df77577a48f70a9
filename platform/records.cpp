// The one instance of each platform record.
#include "platform/core_state.h"
#include "platform/program/signals.h"
#include "platform/program/work_folder.h"
#include "platform/recording/recorder.h"

namespace platform {

// Built at the first call and shared by the later ones, so it does not depend on the order in
// which globals are set up.
RunRecord& RunState() {
    static RunRecord record;
    return record;
}

ScriptRecord& ScriptState() {
    static ScriptRecord record;
    return record;
}

SpeakerRecord& SpeakerState() {
    static SpeakerRecord record;
    return record;
}

RandomRecord& RandomState() {
    static RandomRecord record;
    return record;
}

FolderListingRecord& FolderListingState() {
    static FolderListingRecord record;
    return record;
}

void ResetPlatformRecords() {
    CloseLogs();
    RunRecord& run = RunState();
    // The backend is destroyed before the other fields and records are replaced, so its destructor
    // still runs with the run's state in place.
    run.backend.reset();
    run = RunRecord{};
    ScriptState() = ScriptRecord{};
    PollState() = PollRecord{};
    KeyboardState() = KeyboardRecord{};
    SpeakerState() = SpeakerRecord{};
    RandomState() = RandomRecord{};
    FolderListingState() = FolderListingRecord{};
    ResetRecording();
    ResetSignals();
    ResetScreen();
    LeaveFolder();
}

}  // namespace platform
