// A game played with real key presses in the window under a virtual X server,
// recorded, then replayed: headless at once and in the window in real time,
// each giving the same ticks, the same high-score file and the same tones.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "sdl/x_keyboard.h"
#include "sdl/x_session.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using x_session::XKeyboard;

void Pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// The program in its window; killed if still running when it goes.
class WindowedProgram {
   public:
    WindowedProgram(const std::string& dir, const std::string& display,
                    const std::vector<std::string>& options) {
        pid_ = fork();
        if (pid_ != 0) return;
        if (chdir(dir.c_str()) != 0) _exit(126);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        if (!freopen("output.txt", "w", stdout) || dup2(fileno(stdout), 2) < 0) _exit(126);
        std::vector<char*> argv{const_cast<char*>(TumbixBinary())};
        for (const std::string& o : options) argv.push_back(const_cast<char*>(o.c_str()));
        argv.push_back(nullptr);
        execv(TumbixBinary(), argv.data());
        _exit(127);
    }
    WindowedProgram(const WindowedProgram&) = delete;
    WindowedProgram& operator=(const WindowedProgram&) = delete;
    ~WindowedProgram() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    // The exit status, or -1 when it had not ended within the time.
    int Finish(double seconds) {
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            Pause(0.02);
        }
        return -1;
    }

   private:
    pid_t pid_ = -1;
};

// The shipped game in a folder of the test's own, its table open to any score.
void LayOutGame(const std::string& dir) {
    fs::copy(PlayDir(), dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    WriteText(dir + "/TUMBIX.CFG", "VGA SPEAKER\r\n");
    WriteText(dir + "/TUMBIX.HSC", "A\r\n-1 \r\nB\r\n-1 \r\nC\r\n-1 \r\nD\r\n-1 \r\n");
}

// A sound log without its first column, the seconds since the start: a
// window's are real and a headless run's virtual.
std::vector<std::string> TonesOf(const std::string& file) {
    std::vector<std::string> tones;
    for (const std::string& line : ReadLines(file)) tones.push_back(line.substr(line.find(' ')));
    return tones;
}

// What a player does: answers the start-up question, types a name into the
// table, starts, holds Down, pauses and goes on, taps Left, gives up the ball,
// and leaves through the exit question.
void PlayAGame(XKeyboard& keys) {
    keys.Tap("Return");
    Pause(3.5);  // the speed calibration, then the title with the name entry
    keys.Tap("a");
    keys.Tap("b");
    keys.Tap("Return");
    Pause(1);
    keys.Tap("space");
    Pause(2.5);  // the start tune
    // Held past the X server's repeat delay, so that it repeats.
    keys.Down("Down");
    Pause(1.5);
    keys.Up("Down");
    Pause(0.3);
    keys.Tap("p");
    Pause(1);
    keys.Tap("Return");
    Pause(0.4);
    for (int i = 0; i < 3; ++i) keys.Tap("Left");
    keys.TapShifted("slash");  // "?"
    Pause(8);                  // the lost ball and the next start tune
    keys.Tap("Escape");
    Pause(1);
    keys.Tap("y");
}

TEST(RecordedWindowGame, ReplaysTheSameHeadlessAndInTheWindow) {
    if (!x_session::HaveWindowTools()) GTEST_SKIP() << "Xvfb, xwd or convert is missing";
    x_session::VirtualDisplay display;
    ASSERT_TRUE(display.Start());
    XKeyboard keys(display.Name());
    if (!keys.Ready()) GTEST_SKIP() << "the X test extension's library is missing";

    const TempDir dir("recorded_window");
    LayOutGame(dir);
    const std::string startTable = ReadText(dir + "/TUMBIX.HSC");
    int status = -1;
    {
        WindowedProgram game(dir, display.Name(),
                             {"--scale", "1", "--record", "game.keys", "--trace", "window.trace",
                              "--sound-log", "window.log"});
        ASSERT_TRUE(keys.FocusWindow("TUMBIX", 20)) << ReadText(dir + "/output.txt");
        Pause(0.5);
        PlayAGame(keys);
        status = game.Finish(20);
    }
    ASSERT_EQ(status, 0) << ReadText(dir + "/output.txt");
    const std::string playedTable = ReadText(dir + "/TUMBIX.HSC");
    const std::vector<std::string> played = ReadLines(dir + "/window.trace");
    ASSERT_FALSE(played.empty());
    // The game had what this test is about: a held key read tick after
    // tick, a pause, a lost ball and a name in the table.
    const std::vector<TraceLine> ticks = ReadTrace(dir + "/window.trace");
    int downs = 0;
    bool paused = false;
    for (const TraceLine& tick : ticks) {
        downs += tick.key == "Down";
        paused = paused || tick.key == "p";
    }
    EXPECT_GE(downs, 5);
    EXPECT_TRUE(paused);
    EXPECT_LT(ticks.back().lives, 4);
    EXPECT_NE(playedTable.find("AB"), std::string::npos);

    WriteText(dir + "/TUMBIX.HSC", startTable);
    const RunResult replay =
        RunHeadless(TumbixBinary(), dir, ReadText(dir + "/game.keys"),
                    {"--trace", "headless.trace", "--sound-log", "headless.log"});
    EXPECT_EQ(replay.status, 0) << replay.output;
    EXPECT_EQ(replay.output.find("departs"), std::string::npos) << replay.output;
    EXPECT_EQ(ReadLines(dir + "/headless.trace"), played);
    EXPECT_EQ(ReadText(dir + "/TUMBIX.HSC"), playedTable);
    EXPECT_EQ(TonesOf(dir + "/headless.log"), TonesOf(dir + "/window.log"));

    WriteText(dir + "/TUMBIX.HSC", startTable);
    {
        WindowedProgram again(dir, display.Name(),
                              {"--scale", "1", "--keys", "game.keys", "--trace", "again.trace",
                               "--sound-log", "again.log"});
        status = again.Finish(60);
    }
    EXPECT_EQ(status, 0) << ReadText(dir + "/output.txt");
    EXPECT_EQ(ReadText(dir + "/output.txt").find("departs"), std::string::npos);
    EXPECT_EQ(ReadLines(dir + "/again.trace"), played);
    EXPECT_EQ(ReadText(dir + "/TUMBIX.HSC"), playedTable);
    EXPECT_EQ(TonesOf(dir + "/again.log"), TonesOf(dir + "/window.log"));
}

}  // namespace
