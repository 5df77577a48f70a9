/*
 * Runs X command-line tools as child processes and turns their output into RGB pixels, so that a
 * test can compare a live window with a shot. A VirtualDisplay has to be started first, because
 * CaptureWindow passes its Name() to xwd; the dump then goes through ReadPicture, which has
 * ImageMagick convert it to PPM for ParsePpm. AsWindowShowsIt builds the expected picture and
 * CountDifferences compares the two. A failed capture travels as a 0 x 0 Picture, which compares
 * as -1 with one of real size.
 */
#include "sdl/x_session.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <utility>

#include "platform/sdl/frame_fit.h"
#include "support/png_shot.h"
#include "support/temp_dir.h"

// The X, D-Bus and sound libraries that SDL loads keep some allocations for
// the life of the process; the leak checker would count them against every
// test here.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace x_session {

// PATH is not consulted: the folders are tried in this order and the first executable match wins.
std::string FindTool(const std::string& name) {
    for (const char* folder : {"/usr/bin/", "/bin/", "/usr/local/bin/"}) {
        std::string path = std::string(folder) + name;
        if (access(path.c_str(), X_OK) == 0) return path;
    }
    return "";
}

bool HaveWindowTools() {
    return !FindTool("Xvfb").empty() && !FindTool("xwd").empty() && !FindTool("convert").empty();
}

// Output is read to its end before pclose, so a command that prints more than the pipe holds is
// not left blocked on its write.
std::string RunCommand(const std::string& command, int* status) {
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

bool WaitForFile(const std::string& path, double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::error_code error;
    while (std::chrono::steady_clock::now() < until) {
        // On failure file_size returns the largest value of its type, which is above 0, so the
        // error has to be tested as well. An empty file keeps the wait going.
        if (std::filesystem::file_size(path, error) > 0 && !error) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

namespace {

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    quoted += text;
    quoted += "'";
    return quoted;
}

// A binary PPM (P6) as ImageMagick writes it.
Picture ParsePpm(const std::string& data) {
    Picture picture;
    size_t at = 0;
    // Each call skips blanks and # comments, then takes one word and leaves `at` just behind it.
    // "P6 640 480 255" gives four tokens in four calls.
    auto token = [&]() {
        while (at < data.size() &&
               (std::isspace(static_cast<unsigned char>(data[at])) || data[at] == '#')) {
            if (data[at] == '#')
                while (at < data.size() && data[at] != '\n') ++at;
            else
                ++at;
        }
        size_t start = at;
        while (at < data.size() && !std::isspace(static_cast<unsigned char>(data[at]))) ++at;
        return data.substr(start, at - start);
    };
    if (token() != "P6") return picture;
    int width = std::atoi(token().c_str());
    int height = std::atoi(token().c_str());
    int maximum = std::atoi(token().c_str());
    // Exactly one blank parts the header from the pixels. Skipping more would swallow pixel bytes
    // that happen to have the value of a blank.
    ++at;
    size_t bytes = static_cast<size_t>(width) * height * 3;
    if (maximum != 255 || width <= 0 || height <= 0 || data.size() < at + bytes) return picture;
    picture.width = width;
    picture.height = height;
    picture.rgb.assign(data.begin() + static_cast<long>(at),
                       data.begin() + static_cast<long>(at + bytes));
    return picture;
}

}  // namespace

Picture ReadPicture(const std::string& file) {
    if (file.size() > 4 && file.compare(file.size() - 4, 4, ".png") == 0) {
        testing_support::Shot shot = testing_support::ReadShot(file);
        return {shot.width, shot.height, std::move(shot.rgb)};
    }
    std::string command = Quoted(FindTool("convert"));
    command += " ";
    command += Quoted(file);
    // Depth 8 gives the maximum of 255 that ParsePpm insists on. If convert fails, its empty
    // output parses to an empty picture.
    command += " -depth 8 ppm:- 2>/dev/null";
    return ParsePpm(RunCommand(command));
}

// The picture starts out black and only the fitted rectangle is written, so the bars around it
// stay black. Each window pixel copies the one shot pixel that `rows` and `columns` name, without
// blending.
Picture AsWindowShowsIt(const Picture& shot, int windowWidth, int windowHeight) {
    Picture out{windowWidth, windowHeight,
                std::vector<uint8_t>(static_cast<size_t>(windowWidth) * windowHeight * 3, 0)};
    auto fit = platform::sdl::FitFrame(shot.width, windowWidth, windowHeight);
    std::vector<int> columns = platform::sdl::SampleMap(shot.width, fit.width);
    std::vector<int> rows = platform::sdl::SampleMap(shot.height, fit.height);
    for (int y = 0; y < fit.height; ++y)
        for (int x = 0; x < fit.width; ++x)
            for (int c = 0; c < 3; ++c)
                out.rgb[(static_cast<size_t>(y + fit.y) * windowWidth + x + fit.x) * 3 + c] =
                    shot.rgb[(static_cast<size_t>(rows[y]) * shot.width + columns[x]) * 3 + c];
    return out;
}

// A pixel counts once however many of its channels differ. Two empty pictures give 0, so a caller
// first checks that its shot has a size.
long CountDifferences(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height) return -1;
    long differences = 0;
    for (size_t i = 0; i + 2 < a.rgb.size(); i += 3)
        if (a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2])
            ++differences;
    return differences;
}

Picture CaptureWindow(const std::string& display, const std::string& title) {
    const testing_support::TempDir folder("capture");
    const std::string pattern = folder + "/window.xwd";
    int status = 0;
    std::string command = Quoted(FindTool("xwd"));
    command += " -display " + display + " -name ";
    command += Quoted(title);
    command += " -silent -out ";
    command += Quoted(pattern);
    command += " 2>/dev/null";
    RunCommand(command, &status);
    std::string capture = "xwd:";
    capture += pattern;
    return status == 0 ? ReadPicture(capture) : Picture{};
}

bool VirtualDisplay::Start() {
    std::string xvfb = FindTool("Xvfb");
    if (xvfb.empty()) return false;
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, 2);  // its start-up chatter is not the test's
        std::string fd = std::to_string(fds[1]);
        // Xvfb picks a free display number and writes it to the inherited pipe end once it accepts
        // connections, so reading the number also waits for the server. With -noreset it carries
        // on when its last client leaves.
        execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
              "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent's copy must be closed, or the read below would never meet the end of the pipe
    // when Xvfb exits without a number.
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return false;
    name_ = ":" + number;
    return true;
}

VirtualDisplay::~VirtualDisplay() {
    // kill with -1 would signal every process the user may signal, so a display that was never
    // forked must stop here.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

}  // namespace x_session
