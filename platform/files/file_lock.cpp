// The advisory lock behind read-merge-replace updates of a file.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/files/file_names.h"
#include "platform/files/files.h"

namespace platform {

namespace {

constexpr auto RetryEvery = std::chrono::milliseconds(5);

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

FileUpdateLock::FileUpdateLock(const std::string& name, double longestWait) {
    const int folder = open(ReplacedIn(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(longestWait));
    for (;;) {
        if (flock(folder, LOCK_EX | LOCK_NB) == 0) {
            descriptor_ = folder;
            return;
        }
        const bool held = errno == EWOULDBLOCK || errno == EINTR;
        if (!held || std::chrono::steady_clock::now() >= until) break;
        std::this_thread::sleep_for(RetryEvery);
    }
    close(folder);
}

FileUpdateLock::~FileUpdateLock() {
    // Closing the last descriptor gives the lock back.
    if (descriptor_ >= 0) close(descriptor_);
}

}  // namespace platform
