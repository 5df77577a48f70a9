// Holding or killing a real program at a chosen file event: while one of
// these is in scope, programs started from the test (RunHeadless,
// ProgramProcess) get a signal just before the Nth rename onto, or removal
// of, a file of one of the names (a comma list, case ignored).
#pragma once

#include <csignal>
#include <cstdlib>
#include <string>

namespace testing_support {

class SignalAtFileEvent {
   public:
    SignalAtFileEvent(const std::string& names, int event, int signal) {
        setenv("LD_PRELOAD", FILE_EVENT_FAULT_LIB, 1);
        // A sanitizer build's runtime wants to be loaded first; the shim is
        // built without it and asks nothing of it.
        const char* before = std::getenv("ASAN_OPTIONS");
        hadAsanOptions_ = before != nullptr;
        if (before) asanOptions_ = before;
        setenv("ASAN_OPTIONS", (asanOptions_ + ":verify_asan_link_order=0").c_str(), 1);
        setenv("FAULT_NAMES", names.c_str(), 1);
        setenv("FAULT_AT", std::to_string(event).c_str(), 1);
        setenv("FAULT_SIGNAL", std::to_string(signal).c_str(), 1);
    }
    ~SignalAtFileEvent() {
        for (const char* name : {"LD_PRELOAD", "FAULT_NAMES", "FAULT_AT", "FAULT_SIGNAL"})
            unsetenv(name);
        if (hadAsanOptions_)
            setenv("ASAN_OPTIONS", asanOptions_.c_str(), 1);
        else
            unsetenv("ASAN_OPTIONS");
    }
    SignalAtFileEvent(const SignalAtFileEvent&) = delete;
    SignalAtFileEvent& operator=(const SignalAtFileEvent&) = delete;

   private:
    bool hadAsanOptions_ = false;
    std::string asanOptions_;
};

}  // namespace testing_support
