// The seam between the platform core (framebuffer, text, key buffer, tone
// queue, files) and the two backends: headless (virtual clock) and window (SDL).
// This is the program's one place of virtual dispatch.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform {

struct Options {
    Options() {}
    bool headless = false;
    std::string keysFile;
    bool haveSeed = false;
    double seed = 0;
    double clockStart = 43200;  // headless time of day at start
    std::string soundLog;
    std::string traceFile;
    int scale = 0;  // 0: the largest whole-number scale that fits the desktop
    bool fullscreen = false;
    // --folder: the folder the run works in, "" for the usual choice.
    std::string folder;
    // Set by the program, not the command line: the window hands gamepad
    // presses over as keys.
    bool gamepads = false;
    std::vector<std::string> arguments;  // what is left for the program
    // Headless only: end the run (status 3) when the virtual clock has run this
    // many seconds past the script's end (0: end right after the last line).
    double idleLimitSeconds = 0;
};

class Backend {
   public:
    virtual ~Backend() = default;

    // Seconds since the program started (virtual in headless).
    virtual double Elapsed() = 0;
    // Time of day, in seconds after midnight, at Elapsed() == 0.
    virtual double TimeOfDayAtStart() = 0;

    // Called by the core on every key poll and every clock read. Headless moves
    // the virtual clock on by 1 ms; the window pumps events, presents the frame
    // at most once per refresh and sleeps briefly when polls find nothing.
    virtual void OnPoll(bool keyFound) = 0;
    virtual void OnClockRead() = 0;
    // Waits until Elapsed() >= t (headless: sets the clock there).
    virtual void WaitUntil(double t) = 0;

    // A tone handed to the speaker, in queue order: it sounds for soundSeconds
    // and then is silent until totalSeconds have passed. frequency 0 is a rest.
    virtual void QueueTone(double frequency, double soundSeconds, double totalSeconds) = 0;

    // The screen mode changed (the window may resize its texture).
    virtual void ModeChanged() {}
};

// The window backend; nullptr with a message on standard error when no window
// can be opened (or when the window backend is not built).
std::unique_ptr<Backend> MakeWindowBackend(const Options& options, const char* programName);
std::unique_ptr<Backend> MakeHeadlessBackend(const Options& options);

// ------------------------------------------------------------ core services
// Used by the backends and by the script player.

void PushKey(const std::string& key);  // into the keyboard buffer (at least 64 keys)

void RequestClose();  // called by the window backend

// The frame as it stands, for presenting and for shots.
struct FrameView {
    int width = 0;
    int height = 0;
    const uint8_t* pixels = nullptr;  // width * height colour numbers
    std::vector<uint8_t> paletteRgb;  // 3 bytes per colour number, 256 colours
    bool textMode = false;
};
FrameView CurrentFrame();
// Renders the current screen as a PNG at the mode's own resolution (the text
// mode at 640 x 400). Returns false when the file cannot be written.
bool WriteScreenPng(const std::string& fileName);
bool WriteScreenText(const std::string& fileName);

// For tests: starts the platform in-process, headless, with these options
// (no script unless keysFile is set; keys can be queued with PushKey). Every
// record of the platform starts afresh. A run with no script ends with
// ProgramExit{3} once idleLimitSeconds (default 600) of virtual time pass.
void StartForTests(Options options = {});
// The virtual clock of a headless run, seconds since start.
double ElapsedSeconds();

}  // namespace platform
