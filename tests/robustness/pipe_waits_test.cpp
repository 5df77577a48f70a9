// Named pipes and pipes as the input script and the logs: the real programs
// wait for the other end, say so after a second, and end on SIGINT, SIGTERM
// and SIGHUP while they wait, as every other wait does.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

namespace ts = testing_support;

double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A program started in `dir` with `arguments`, its standard input from
// `input` (-1: /dev/null), its standard error read by the test.
class Started {
   public:
    Started(const std::string& dir, const std::vector<std::string>& arguments, int input = -1) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            if (chdir(dir.c_str()) != 0) _exit(126);
            const int in = input >= 0 ? input : open("/dev/null", O_RDONLY);
            dup2(in, 0);
            dup2(fds[1], 1);
            dup2(fds[1], 2);
            std::vector<std::string> words = arguments;
            std::vector<char*> argv;
            for (std::string& w : words) argv.push_back(w.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(fds[1]);
        fd_ = fds[0];
    }
    ~Started() {
        if (pid_ > 0 && status_ < 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0) close(fd_);
    }
    // Reads standard error until `text` shows or `seconds` pass.
    bool WaitFor(const std::string& text, double seconds) {
        const double until = Now() + seconds;
        while (output_.find(text) == std::string::npos) {
            if (Now() > until) return false;
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            char buffer[4096];
            const ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n <= 0) return false;
            output_.append(buffer, static_cast<size_t>(n));
        }
        return true;
    }
    // The exit status (128 + n for signal n), or -1 when it did not end in time.
    int Wait(double seconds) {
        const double until = Now() + seconds;
        while (Now() < until) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                return status_;
            }
            usleep(10000);
        }
        return -1;
    }
    void Signal(int signal) { kill(pid_, signal); }
    const std::string& Output() const { return output_; }

   private:
    pid_t pid_ = -1;
    int fd_ = -1;
    int status_ = -1;
    std::string output_;
};

// Nobody at the other end of the pipe: the start waits, says what for after a
// second, and the signal ends it with 128 + its number; nothing is written.
TEST(PipeWaits, AWaitAtTheStartSaysSoAndAnswersSignals) {
    const struct {
        const char* option;
        const char* program;
        int signal;
        const char* notice;
    } cases[] = {
        {"--keys", "tumbix", SIGINT, "waiting for a program to write the input script"},
        {"--keys", "tileforg", SIGTERM, "waiting for a program to write the input script"},
        {"--trace", "tumbix", SIGHUP, "waiting for a program to read the trace"},
        {"--sound-log", "tileforg", SIGTERM, "waiting for a program to read the sound log"},
        {"--sound-log", "tumbix", SIGINT, "waiting for a program to read the sound log"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.option);
        const ts::TempDir dir("pipe-wait");
        ts::LayOutFixture(dir.Path());
        ts::WriteText(dir.Path() + "/quit.keys", "quit\n");
        ASSERT_EQ(mkfifo((dir.Path() + "/pipe").c_str(), 0600), 0);
        const std::string binary = c.program[1] == 'u' ? ts::TumbixBinary() : ts::TileforgBinary();
        std::vector<std::string> words = {binary, "--headless", c.option, "pipe"};
        if (std::string(c.option) != "--keys") {
            words.push_back("--keys");
            words.push_back("quit.keys");
        }
        Started program(dir.Path(), words);
        ASSERT_TRUE(program.WaitFor(c.notice, 20)) << program.Output();
        program.Signal(c.signal);
        EXPECT_EQ(program.Wait(20), 128 + c.signal) << program.Output();
        EXPECT_FALSE(ts::FileExistsAt(dir.Path() + "/TUMBIX.OHS"));
    }
}

// A pipe that stays silent (`sleep 8 | tumbix --keys /dev/stdin`) is waited
// on in the same way, and one that delivers a script is read to its end.
TEST(PipeWaits, APipedScriptIsWaitedForAndRead) {
    const ts::TempDir dir("piped-script");
    ts::LayOutFixture(dir.Path());
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
    {
        Started program(dir.Path(), {ts::TumbixBinary(), "--headless", "--keys", "/dev/stdin"},
                        fds[0]);
        ASSERT_TRUE(program.WaitFor("waiting for a program to write the input script", 20))
            << program.Output();
        program.Signal(SIGTERM);
        EXPECT_EQ(program.Wait(20), 128 + SIGTERM) << program.Output();
    }
    close(fds[0]);
    close(fds[1]);
    // A writer that comes late: the script it writes is the run's.
    const std::string fifo = dir.Path() + "/late.keys";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    Started program(dir.Path(), {ts::TileforgBinary(), "--headless", "--keys", "late.keys"});
    ASSERT_TRUE(program.WaitFor("waiting for", 20)) << program.Output();
    const int writer = open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);
    const std::string script = "key Enter\nwait 1\nkey Space\nwait 2\nshot late.txt\nquit\n";
    ASSERT_EQ(write(writer, script.data(), script.size()), static_cast<ssize_t>(script.size()));
    close(writer);
    program.Wait(60);
    EXPECT_TRUE(ts::FileExistsAt(dir.Path() + "/late.txt")) << program.Output();
}

// A reader of the trace that stops reading: the game waits on the full pipe,
// says so, and a signal ends the wait (the trace stops there) and the game.
TEST(PipeWaits, AStalledReaderOfTheTraceDoesNotHoldASignal) {
    const ts::TempDir dir("stalled-trace");
    ts::LayOutFixture(dir.Path());
    std::vector<int16_t> grid(45 * 28, 0);
    for (int col = 1; col <= 43; ++col)
        for (int row = 1; row <= 26; ++row) grid[static_cast<size_t>(col + 45 * row)] = 2;
    ts::WriteFile(dir.Path() + "/rack1.rbl", ts::RackFile(grid));
    ts::WriteText(dir.Path() + "/play.keys",
                  "key Enter\nwait 3\nkey Space\nwait 1\nkey Space\nwait 1\nkey Right\n"
                  "wait 3000\n");
    const std::string fifo = dir.Path() + "/trace";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    Started program(dir.Path(),
                    {ts::TumbixBinary(), "--headless", "--trace", "trace", "--keys", "play.keys"});
    ASSERT_TRUE(program.WaitFor("waiting for a program to read the trace", 60)) << program.Output();
    program.Signal(SIGTERM);
    EXPECT_NE(program.Wait(30), -1) << program.Output();
    close(reader);
}

}  // namespace
