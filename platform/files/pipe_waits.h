// Named pipes and pipes given as the input script or a log: opening and
// reading or writing them may wait for the program at the other end. Every
// such wait answers SIGINT, SIGTERM and SIGHUP, and one that lasts over a
// second says on standard error what it waits for.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// One wait, from its start; `what` completes "waiting for ..." in the notice.
struct PipeWait {
    explicit PipeWait(std::string what);
    std::string what;
    double started;
    bool told = false;
};

// Waits until `fd` is ready for `events` (POLLIN, POLLOUT); false when one of
// the caught signals arrived first.
bool WaitUntilReady(int fd, short events, PipeWait& wait);

// Opens a log for writing as fopen "w" does, without blocking: a named pipe
// with no reader yet is waited for. -1 with errno, or with errno EINTR when a
// signal ended the wait.
int OpenLogForWriting(const std::string& name, const std::string& what);

// Writes all of `text` to the log. A pipe that is not read is waited on; when
// a signal arrives meanwhile the log is closed there (`fd` becomes -1), so
// that the program can act on the signal.
void WriteToLog(int& fd, std::string_view text, const std::string& what);

}  // namespace platform
