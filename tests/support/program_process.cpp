#include "support/program_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <sstream>

#include "support/test_support.h"

namespace testing_support {

namespace {

// A shot into a folder that is not there cannot be written; the script
// player says so on standard error, one line each. Lines that fill a pipe the
// test does not read keep the program at that point of its script.
constexpr const char* HoldShot = "no-folder-for-holds/hold-";

double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

ProgramProcess::ProgramProcess(const std::string& binary, const std::string& dir,
                               const std::string& script,
                               const std::vector<std::string>& arguments) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    // A small pipe fills after a few lines.
    fcntl(fds[0], F_SETPIPE_SZ, 4096);
    capacity_ = fcntl(fds[0], F_GETPIPE_SZ);
    // Each hold line writes at least 40 bytes: these fill the pipe with lines to spare.
    linesPerHold_ = capacity_ / 40 + 10;

    std::istringstream in(script);
    std::string expanded, line;
    int hold = 0;
    while (std::getline(in, line)) {
        if (line == "hold") {
            ++hold;
            for (int i = 0; i < linesPerHold_; ++i)
                expanded += "shot " + std::string(HoldShot) + std::to_string(hold) + ".txt\n";
        } else {
            expanded += line + "\n";
        }
    }
    // Programs started side by side in one folder each get a script of their own.
    std::string scriptName = "held.keys";
    for (int n = 2; FileExistsAt(dir + "/" + scriptName); ++n)
        scriptName = "held-" + std::to_string(n) + ".keys";
    WriteText(dir + "/" + scriptName, expanded);

    std::vector<std::string> words = {binary, "--headless", "--keys", scriptName};
    words.insert(words.end(), arguments.begin(), arguments.end());
    pid_ = fork();
    if (pid_ == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    fd_ = fds[0];
    fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
}

ProgramProcess::~ProgramProcess() {
    if (pid_ > 0 && !ended_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) close(fd_);
}

std::string ProgramProcess::Marker(int hold) const {
    return HoldShot + std::to_string(hold) + ".txt";
}

size_t ProgramProcess::Count(const std::string& text) const {
    size_t count = 0;
    for (size_t at = output_.find(text); at != std::string::npos; at = output_.find(text, at + 1))
        ++count;
    return count;
}

bool ProgramProcess::ReadSome(double seconds) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(seconds * 1000)) <= 0) return true;
    char buffer[4096];
    const ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n > 0) output_.append(buffer, static_cast<size_t>(n));
    return n != 0;
}

bool ProgramProcess::WaitUntilHeld(double seconds) {
    if (fd_ < 0) return false;
    const std::string marker = Marker(holds_ + 1);
    const double until = Now() + seconds;
    // Up to the hold's first line...
    while (Count(marker) == 0) {
        if (Now() > until || !ReadSome(0.05)) return false;
    }
    ++holds_;
    // ...then no more reading: the pipe fills and the program waits to write.
    const size_t at = output_.find(marker);
    const size_t lineStart = output_.rfind('\n', at);
    const size_t lineEnd = output_.find('\n', at);
    const int lineLength =
        static_cast<int>(lineEnd - (lineStart == std::string::npos ? 0 : lineStart));
    while (Now() < until) {
        int waiting = 0;
        ioctl(fd_, FIONREAD, &waiting);
        if (capacity_ - waiting < lineLength) return true;
        if (Reaped()) return false;
        usleep(1000);
    }
    return false;
}

void ProgramProcess::Signal(int signal) {
    if (pid_ > 0 && !ended_) kill(pid_, signal);
}

void ProgramProcess::Release(double seconds) {
    const std::string marker = Marker(holds_);
    const double until = Now() + seconds;
    while (Count(marker) < static_cast<size_t>(linesPerHold_) && Now() < until)
        if (!ReadSome(0.05)) break;
}

bool ProgramProcess::Reaped() {
    if (ended_) return true;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
    ended_ = true;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
}

int ProgramProcess::Wait(double seconds) {
    if (pid_ <= 0) return -1;
    const double until = Now() + seconds;
    while (Now() < until)
        if (!ReadSome(0.05)) break;
    // The output is closed; the program may still be on its way out.
    while (!Reaped()) {
        if (Now() >= until) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            ended_ = true;
            return status_ = -1;
        }
        usleep(1000);
    }
    return status_;
}

}  // namespace testing_support
