// The advisory lock behind read-merge-replace updates of a file.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/clock/clock.h"
#include "platform/core_state.h"
#include "platform/files/file_names.h"
#include "platform/files/files.h"

namespace platform {

namespace {

constexpr double RetryEverySeconds = 0.005;

// The folder in which a write of `name` replaces the file.
std::string ReplacedIn(const std::string& name) {
    std::string target = ResolveFileName(name);
    if (char* real = realpath(target.c_str(), nullptr)) {
        target = real;
        std::free(real);
    }
    std::string folder, base;
    SplitPath(target, folder, base);
    return folder.empty() ? "." : folder;
}

}  // namespace

FileUpdateLock::FileUpdateLock(const std::string& name) {
    folder_ = open(ReplacedIn(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    TryOnce();
}

void FileUpdateLock::TryOnce() {
    if (folder_ < 0 || held_) return;
    int result;
    while ((result = flock(folder_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    held_ = result == 0;
    busy_ = !held_ && errno == EWOULDBLOCK;
}

bool FileUpdateLock::WaitFor(double seconds) {
    Backend& backend = CurrentBackend();
    const Micros until = AddMicros(backend.ElapsedMicros(), MicrosFromSeconds(seconds));
    while (busy_) {
        // The holder is another process: the virtual clock alone would let
        // no real time pass for it to finish.
        if (RunState().options.headless)
            std::this_thread::sleep_for(std::chrono::duration<double>(RetryEverySeconds));
        Sleep(RetryEverySeconds);
        TryOnce();
        if (held_ || backend.ElapsedMicros() >= until) break;
    }
    return held_;
}

FileUpdateLock::~FileUpdateLock() {
    // Closing the last descriptor gives the lock back.
    if (folder_ >= 0) close(folder_);
}

}  // namespace platform
