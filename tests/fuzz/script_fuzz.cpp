// Input scripts: any file given to --keys is carried out line by line while
// the program polls, reads the clock and waits.
#include "fuzz/fuzz_support.h"
#include "platform/clock/clock.h"
#include "platform/keyboard/keyboard.h"
#include "platform/recording/recorder.h"
#include "platform/recording/recording.h"
#include "platform/trace/trace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view script(reinterpret_cast<const char*>(data), size);
    // A shot may name any path; keep every file the fuzzer makes inside the
    // private folder.
    if (script.find('/') != std::string_view::npos) return -1;
    fuzz::StartFresh(0, "");
    fuzz::WriteInputFile("fuzz.keys", script);
    fuzz::StartFresh(0.5, "fuzz.keys");
    // A recording's "#!" lines, read as a start reads them, then compared
    // with what the run sees.
    platform::Options options;
    platform::ReadRecordingLines("fuzz.keys", std::string(script), options, "tumbix");
    fuzz::Guarded([] {
        platform::KeptForReplay("calibration", 10);
        for (int round = 0; round < 2000; ++round) {
            for (int poll = 0; poll < 8; ++poll) platform::InKey();
            platform::Timer();
            platform::TraceLine("1 1 - 55 48 0 0 1 302.6 0 4");
            if (round % 500 == 0) platform::NoteFileRead("fuzz.keys", "fuzz.keys");
            platform::Sleep(0.25);
        }
        platform::FinishRecording(3);
    });
    return 0;
}
