// Input scripts: any file given to --keys is carried out line by line while
// the program polls, reads the clock and waits.
#include "fuzz/fuzz_support.h"
#include "platform/clock/clock.h"
#include "platform/keyboard/keyboard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view script(reinterpret_cast<const char*>(data), size);
    // A shot may name any path; keep every file the fuzzer makes inside the
    // private folder.
    if (script.find('/') != std::string_view::npos) return -1;
    fuzz::StartFresh(0, "");
    fuzz::WriteInputFile("fuzz.keys", script);
    fuzz::StartFresh(0.5, "fuzz.keys");
    fuzz::Guarded([] {
        for (int round = 0; round < 2000; ++round) {
            for (int poll = 0; poll < 8; ++poll) platform::InKey();
            platform::Timer();
            platform::Sleep(0.25);
        }
    });
    return 0;
}
