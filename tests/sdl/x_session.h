// Helpers for the tests that look at a real window: a virtual X server, the
// window's picture as the X server holds it, and pictures compared pixel by
// pixel with a shot scaled the way the window scales it.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace x_session {

// The full path of a program in the system folders, or "" when it is missing.
// The real ImageMagick is preferred to a wrapper of the same name.
std::string FindTool(const std::string& name);
// Runs a shell command and returns its standard output.
std::string RunCommand(const std::string& command, int* status = nullptr);
bool WaitForFile(const std::string& path, double seconds);

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // three bytes a pixel, row after row
};

// A PNG shot, or any other picture file ImageMagick reads (XWD), as RGB;
// empty on failure.
Picture ReadPicture(const std::string& file);
// The shot as the window shows it: letterboxed at 4:3, nearest pixels.
Picture AsWindowShowsIt(const Picture& shot, int windowWidth, int windowHeight);
// Pixels that differ, or -1 when the sizes differ.
long CountDifferences(const Picture& a, const Picture& b);
// The window with this title on the display, captured with xwd; empty on failure.
Picture CaptureWindow(const std::string& display, const std::string& title);

// Xvfb on a display number of its own choosing, stopped when destroyed.
class VirtualDisplay {
   public:
    VirtualDisplay() = default;
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay();
    // False when Xvfb is missing or does not start.
    bool Start();
    const std::string& Name() const { return name_; }  // ":N"

   private:
    pid_t pid_ = -1;
    std::string name_;
};

// True when Xvfb, xwd and ImageMagick's convert are all there.
bool HaveWindowTools();

}  // namespace x_session
