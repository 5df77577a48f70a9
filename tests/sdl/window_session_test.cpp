// A scripted session of the real program in its window under a virtual X
// server: what the window shows is the program's own shot of the same moment,
// scaled as the window scales it. And what happens without any display.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "sdl/x_session.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using namespace x_session;

// The program in its window, with its script played in real time.
class WindowedRun {
   public:
    WindowedRun(const std::string& binary, const std::string& dir, const std::string& display,
                const std::vector<std::string>& options) {
        pid_ = fork();
        if (pid_ != 0) return;
        if (chdir(dir.c_str()) != 0) _exit(126);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // the X libraries keep their caches
        if (!freopen("output.txt", "w", stdout) || dup2(fileno(stdout), 2) < 0) _exit(126);
        std::vector<char*> argv{const_cast<char*>(binary.c_str())};
        for (const std::string& o : options) argv.push_back(const_cast<char*>(o.c_str()));
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    WindowedRun(const WindowedRun&) = delete;
    WindowedRun& operator=(const WindowedRun&) = delete;
    ~WindowedRun() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    void Signal(int signal) {
        if (pid_ > 0) kill(pid_, signal);
    }
    // The exit status, or -1 when it had not ended within the time.
    int Finish(double seconds) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }

   private:
    pid_t pid_ = -1;
};

// A moment of a session: the script lines that lead to it from the moment
// before, and the shot taken there.
struct Moment {
    const char* leadIn;
    const char* shot;
};

// Plays the moments in the program's window at scale 2. Each shot is taken
// while the program waits for a key, and the script then waits long enough for
// the window to be captured at the same moment.
void CheckSession(const char* binary, const char* title, const std::vector<Moment>& moments) {
    VirtualDisplay display;
    ASSERT_TRUE(display.Start());
    const TempDir dir("window");
    LayOutFixture(dir);
    std::string script;
    for (const Moment& m : moments)
        script += std::string(m.leadIn) + "shot " + m.shot + "\nwait 3\n";
    script += "quit\n";
    WriteText(dir + "/script.keys", script);

    const int windowWidth = 640, windowHeight = 480;
    WindowedRun run(binary, dir, display.Name(), {"--keys", "script.keys", "--scale", "2"});
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.shot);
        ASSERT_TRUE(WaitForFile(dir + "/" + m.shot, 30)) << ReadText(dir + "/output.txt");
        // The window shows the frame within a refresh or two of the program's
        // next poll; a loaded machine gets a few more tries.
        Picture shot = ReadPicture(dir + "/" + m.shot);
        ASSERT_GT(shot.width, 0);
        Picture expected = AsWindowShowsIt(shot, windowWidth, windowHeight);
        long differences = -1;
        for (int attempt = 0; attempt < 8 && differences != 0; ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            differences = CountDifferences(CaptureWindow(display.Name(), title), expected);
        }
        EXPECT_EQ(differences, 0) << "-1: no " << windowWidth << " x " << windowHeight
                                  << " window called " << title;
    }
    // The script's end ends the run, as it does headless.
    EXPECT_EQ(run.Finish(30), 3) << ReadText(dir + "/output.txt");
}

TEST(WindowSession, TheEditorsWindowShowsWhatItsShotsShow) {
    if (!HaveWindowTools()) GTEST_SKIP() << "needs Xvfb, xwd (x11-apps) and ImageMagick";
    CheckSession(TileforgBinary(), "TILEFORG",
                 {
                     {"wait 1\n", "question.png"},
                     {"key Enter\nwait 1\n", "help.png"},
                     {"key Space\nwait 5\n", "rack.png"},
                     {"key Down Right Right\ntype q\nwait 1\n", "drawn.png"},
                 });
}

TEST(WindowSession, TheGamesWindowShowsWhatItsShotsShow) {
    if (!HaveWindowTools()) GTEST_SKIP() << "needs Xvfb, xwd (x11-apps) and ImageMagick";
    // The fixture's configuration skips the start-up menus: after the
    // question, the speed calibration and then the title screen in VGA.
    CheckSession(TumbixBinary(), "TUMBIX",
                 {
                     {"wait 1\n", "question.png"},
                     {"type n\nkey Enter\nwait 5\n", "title.png"},
                 });
}

// SIGTERM and SIGINT come to the window as a close. While a name is typed
// into the high-score table that is the game's own way out: the name typed so
// far is saved, then the game ends normally.
TEST(WindowSession, SignalsDuringNameEntrySaveTheNameSoFar) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        VirtualDisplay display;
        if (!display.Start()) GTEST_SKIP() << "needs Xvfb";
        const TempDir dir("window-close");
        LayOutFixture(dir);
        // Scores below 0: the first title screen takes a name into place 1.
        WriteText(dir + "/TUMBIX.HSC", "AAA\r\n-1\r\nBBB\r\n-2\r\nCCC\r\n-3\r\nDDD\r\n-4\r\n");
        WriteText(dir + "/script.keys",
                  "type n\nkey Enter\nwait 5\ntype ZO\nwait 1\nshot entry.txt\nwait 120\n");
        int status = -1;
        {
            WindowedRun run(TumbixBinary(), dir, display.Name(), {"--keys", "script.keys"});
            EXPECT_TRUE(WaitForFile(dir + "/entry.txt", 30)) << ReadText(dir + "/output.txt");
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            run.Signal(signal);
            status = run.Finish(30);
        }
        EXPECT_EQ(status, 0) << ReadText(dir + "/output.txt");
        const std::vector<std::string> lines = ReadLines(dir + "/TUMBIX.HSC");
        ASSERT_EQ(lines.size(), 8u);
        EXPECT_EQ(lines[0], "ZO");
        EXPECT_EQ(lines[1], "0");
        EXPECT_EQ(lines[2], "AAA");
    }
}

// Each window carries its program's own icon, the pixels of the 64 x 64
// desktop icon that an install puts in share/icons, also when the program
// runs where it was built.
TEST(WindowSession, EachWindowShowsItsProgramsIcon) {
    const std::string xprop = FindTool("xprop");
    if (!HaveWindowTools() || xprop.empty())
        GTEST_SKIP() << "needs Xvfb, xprop (x11-utils) and ImageMagick";
    VirtualDisplay display;
    ASSERT_TRUE(display.Start());
    struct Case {
        const char* binary;
        const char* title;
        const char* icon;
    };
    for (const Case& c : {Case{TumbixBinary(), "TUMBIX", "tumbix.png"},
                          Case{TileforgBinary(), "TILEFORG", "tileforg.png"}}) {
        SCOPED_TRACE(c.title);
        const Picture expected =
            ReadPicture(std::string(TUMBIX_STAGED_ICONS_DIR) + "/64x64/apps/" + c.icon);
        ASSERT_EQ(expected.width, 64);
        const TempDir dir("window-icon");
        LayOutFixture(dir);
        WriteText(dir + "/script.keys", "wait 60\nquit\n");
        WindowedRun run(c.binary, dir, display.Name(), {"--keys", "script.keys", "--scale", "1"});
        // Width, height, then a word a pixel: alpha, red, green, blue.
        std::vector<uint64_t> words;
        for (int attempt = 0; attempt < 100 && words.empty(); ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const std::string told =
                RunCommand(xprop + " -display " + display.Name() + " -name " + c.title +
                           " -f _NET_WM_ICON 32c '=$0+' _NET_WM_ICON 2>/dev/null");
            const size_t equals = told.find("(CARDINAL)=");
            if (equals == std::string::npos) continue;
            std::istringstream in(told.substr(equals + 11));
            for (std::string word; std::getline(in, word, ',');) words.push_back(std::stoull(word));
        }
        ASSERT_EQ(words.size(), 2u + 64 * 64) << ReadText(dir + "/output.txt");
        EXPECT_EQ(words[0], 64u);
        EXPECT_EQ(words[1], 64u);
        long differences = 0;
        for (size_t i = 0; i < 64 * 64; ++i) {
            const uint64_t argb = words[2 + i];
            const uint8_t* rgb = &expected.rgb[i * 3];
            const uint64_t wanted =
                0xFF000000u | uint64_t{rgb[0]} << 16 | uint64_t{rgb[1]} << 8 | rgb[2];
            if (argb != wanted) ++differences;
        }
        EXPECT_EQ(differences, 0);
    }
}

TEST(WindowSession, WithoutADisplayTheProgramsSayItAndSuggestHeadless) {
    const TempDir dir("nodisplay");
    LayOutFixture(dir);
    for (const char* binary : {TumbixBinary(), TileforgBinary()}) {
        int status = 0;
        std::string output =
            RunCommand("cd '" + dir +
                           "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
                           "ASAN_OPTIONS=detect_leaks=0 "
                           "timeout 60 '" +
                           binary + "' 2>&1",
                       &status);
        // SDL would fall back to drawing nowhere; the program must not run on
        // unseen, and says so in its own words only.
        EXPECT_EQ(status, 1) << binary;
        std::string name = fs::path(binary).filename().string();
        EXPECT_EQ(output.rfind(name + ": cannot open a window", 0), 0u) << output;
        EXPECT_NE(output.find("--headless"), std::string::npos) << output;
    }
}

}  // namespace
