// A scripted session in a real window under a virtual X server: what the
// window shows is the program's own shot of the same moment, scaled as the
// window scales it. Also what happens when there is no display at all.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/frame_fit.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

std::string FindTool(const std::string& name) {
    // The real ImageMagick first: a wrapper of the same name may stand earlier
    // in the path.
    for (const char* folder : {"/usr/bin/", "/bin/", "/usr/local/bin/"}) {
        std::string path = std::string(folder) + name;
        if (access(path.c_str(), X_OK) == 0) return path;
    }
    return "";
}

std::string RunCommand(const std::string& command, int* status = nullptr) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    int result = pclose(pipe);
    if (status) *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    return output;
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

// A binary PPM (P6) as ImageMagick writes it.
Picture ParsePpm(const std::string& data) {
    Picture picture;
    size_t at = 0;
    auto token = [&]() {
        while (at < data.size() && (isspace(static_cast<unsigned char>(data[at])) || data[at] == '#')) {
            if (data[at] == '#')
                while (at < data.size() && data[at] != '\n') ++at;
            else
                ++at;
        }
        size_t start = at;
        while (at < data.size() && !isspace(static_cast<unsigned char>(data[at]))) ++at;
        return data.substr(start, at - start);
    };
    if (token() != "P6") return picture;
    int width = std::atoi(token().c_str());
    int height = std::atoi(token().c_str());
    int maximum = std::atoi(token().c_str());
    ++at;
    size_t bytes = static_cast<size_t>(width) * height * 3;
    if (maximum != 255 || width <= 0 || height <= 0 || data.size() < at + bytes) return picture;
    picture.width = width;
    picture.height = height;
    picture.rgb.assign(data.begin() + static_cast<long>(at), data.begin() + static_cast<long>(at + bytes));
    return picture;
}

Picture ToPicture(const std::string& convert, const std::string& file) {
    return ParsePpm(RunCommand("'" + convert + "' '" + file + "' -depth 8 ppm:- 2>/dev/null"));
}

// The shot as the window shows it: letterboxed at 4:3, nearest pixels.
Picture AsWindowShowsIt(const Picture& shot, int windowWidth, int windowHeight) {
    Picture out{windowWidth, windowHeight, std::vector<uint8_t>(windowWidth * windowHeight * 3, 0)};
    auto fit = platform::sdl::FitFrame(shot.width, windowWidth, windowHeight);
    std::vector<int> columns = platform::sdl::SampleMap(shot.width, fit.width);
    std::vector<int> rows = platform::sdl::SampleMap(shot.height, fit.height);
    for (int y = 0; y < fit.height; ++y)
        for (int x = 0; x < fit.width; ++x)
            for (int c = 0; c < 3; ++c)
                out.rgb[((y + fit.y) * windowWidth + x + fit.x) * 3 + c] =
                    shot.rgb[(rows[y] * shot.width + columns[x]) * 3 + c];
    return out;
}

long CountDifferences(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height) return -1;
    long differences = 0;
    for (size_t i = 0; i < a.rgb.size(); i += 3)
        if (a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2])
            ++differences;
    return differences;
}

// A virtual X server on a display number of its own choosing.
class VirtualDisplay {
public:
    bool Start(const std::string& xvfb) {
        int fds[2];
        if (pipe(fds) != 0) return false;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
                  "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return false;
        name_ = ":" + number;
        return true;
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& Name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

// The program in its window, with its script played in real time.
class WindowedRun {
public:
    void Start(const std::string& binary, const std::string& dir, const std::string& display,
               const std::vector<std::string>& options) {
        pid_ = fork();
        if (pid_ == 0) {
            if (chdir(dir.c_str()) != 0) _exit(126);
            setenv("DISPLAY", display.c_str(), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // the X libraries keep their caches
            FILE* log = freopen((dir + "/output.txt").c_str(), "w", stdout);
            if (!log || dup2(fileno(stdout), 2) < 0) _exit(126);
            std::vector<char*> argv{const_cast<char*>(binary.c_str())};
            for (const std::string& o : options) argv.push_back(const_cast<char*>(o.c_str()));
            argv.push_back(nullptr);
            execv(binary.c_str(), argv.data());
            _exit(127);
        }
    }
    // The exit status, or -1 if it had to be stopped after the time limit.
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
    ~WindowedRun() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

private:
    pid_t pid_ = -1;
};

bool WaitForFile(const std::string& path, double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (fs::exists(path) && fs::file_size(path) > 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TEST(WindowSession, TheWindowShowsWhatTheShotsShow) {
    std::string xvfb = FindTool("Xvfb"), xwd = FindTool("xwd"), convert = FindTool("convert");
    if (xvfb.empty() || xwd.empty() || convert.empty())
        GTEST_SKIP() << "needs Xvfb, xwd (x11-apps) and ImageMagick's convert";
    VirtualDisplay display;
    ASSERT_TRUE(display.Start(xvfb));

    std::string dir = MakeTempDir("window");
    LayOutFixture(dir);
    // Each shot is taken while the program waits for a key, and the script
    // then waits long enough for the window to be captured at the same moment.
    WriteText(dir + "/script.keys",
              "wait 1\n"
              "shot question.png\n"
              "wait 4\n"
              "type n\n"
              "key Enter\n"
              "wait 2\n"
              "shot title.png\n"
              "wait 4\n"
              "quit\n");
    WindowedRun run;
    run.Start(TumbixBinary(), dir, display.Name(), {"--keys", "script.keys", "--scale", "2"});

    const int windowWidth = 640, windowHeight = 480;
    for (const char* shotName : {"question.png", "title.png"}) {
        SCOPED_TRACE(shotName);
        ASSERT_TRUE(WaitForFile(dir + "/" + shotName, 30)) << ReadText(dir + "/output.txt");
        // The window shows the frame within a refresh or two of the program's
        // next poll; leave it a comfortable margin.
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        std::string capture = dir + "/window-" + shotName + ".xwd";
        int status = 0;
        RunCommand("'" + xwd + "' -display " + display.Name() + " -name TUMBIX -silent -out '" + capture +
                "' 2>&1",
            &status);
        ASSERT_EQ(status, 0) << "xwd could not find the window";
        Picture window = ToPicture(convert, capture);
        Picture shot = ToPicture(convert, dir + "/" + shotName);
        ASSERT_GT(shot.width, 0);
        ASSERT_EQ(window.width, windowWidth);
        ASSERT_EQ(window.height, windowHeight);
        Picture expected = AsWindowShowsIt(shot, windowWidth, windowHeight);
        EXPECT_EQ(CountDifferences(window, expected), 0);
    }
    EXPECT_EQ(run.Finish(30), 3) << ReadText(dir + "/output.txt");
    fs::remove_all(dir);
}

TEST(WindowSession, NoDisplaySuggestsHeadless) {
    std::string dir = MakeTempDir("nodisplay");
    LayOutFixture(dir);
    int status = 0;
    std::string output = RunCommand("cd '" + dir +
                                 "' && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "
                                 "ASAN_OPTIONS=detect_leaks=0 timeout 60 '" +
                                 TumbixBinary() + "' 2>&1",
                             &status);
    EXPECT_NE(status, 0);
    EXPECT_NE(output.find("--headless"), std::string::npos) << output;
    fs::remove_all(dir);
}

}  // namespace
