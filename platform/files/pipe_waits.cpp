#include "platform/files/pipe_waits.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/core_state.h"
#include "platform/program/signals.h"

namespace platform {

namespace {

// How often a wait looks at the signals, and when it first says it waits.
constexpr int LookEveryMs = 50;
constexpr double NoticeAfterSeconds = 1.0;

double SecondsNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// False when a signal arrived; says what is waited for once a second has gone.
bool GoOnWaiting(PipeWait& wait) {
    if (SignalArrived()) return false;
    if (!wait.told && SecondsNow() - wait.started >= NoticeAfterSeconds) {
        const std::string& program = RunState().programName;
        std::fprintf(stderr, "%s%swaiting for %s (Ctrl-C stops)\n", program.c_str(),
                     program.empty() ? "" : ": ", wait.what.c_str());
        std::fflush(stderr);
        wait.told = true;
    }
    return true;
}

}  // namespace

PipeWait::PipeWait(std::string what) : what(std::move(what)), started(SecondsNow()) {}

bool WaitUntilReady(int fd, short events, PipeWait& wait) {
    for (;;) {
        if (!GoOnWaiting(wait)) return false;
        pollfd p{fd, events, 0};
        const int ready = poll(&p, 1, LookEveryMs);
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return true;  // the read or write then tells
    }
}

int OpenLogForWriting(const std::string& name, const std::string& what) {
    PipeWait wait("a program to read " + what);
    for (;;) {
        const int fd = open(name.c_str(),
                            O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd >= 0) {
            struct stat info;
            // Only pipes and the like keep waiting without blocking.
            if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
                fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            return fd;
        }
        // A named pipe without a reader yet.
        if (errno != ENXIO) return -1;
        if (!GoOnWaiting(wait)) {
            errno = EINTR;
            return -1;
        }
        usleep(LookEveryMs * 1000);
    }
}

void WriteToLog(int& fd, std::string_view text, const std::string& what) {
    if (fd < 0) return;
    PipeWait wait("a program to read " + what);
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n >= 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN && WaitUntilReady(fd, POLLOUT, wait)) continue;
        // A signal while the reader does not read, or a write that fails
        // (a full disk, a size limit): the log ends here.
        if (errno == EAGAIN) {
            close(fd);
            fd = -1;
        }
        return;
    }
}

}  // namespace platform
