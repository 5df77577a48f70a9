// The seam between the platform core (framebuffer, text, key buffer, tone
// queue, files) and the two backends: headless (virtual clock) and window (SDL).
// This is the program's one place of virtual dispatch.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/pointer/pointer_event.h"

namespace platform {

struct Options {
    Options() {}
    bool headless = false;
    std::string keysFile;
    bool haveSeed = false;
    double seed = 0;
    double clockStart = 43200;  // headless time of day at start
    bool haveClock = false;     // --clock was given
    // The replayed recording states the time of day at start, which the
    // window then keeps to as well.
    bool recordedClock = false;
    std::string soundLog;
    std::string traceFile;
    std::string recordFile;  // --record: the run written down as an input script
    int scale = 0;           // 0: the largest whole-number scale that fits the desktop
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

// The platform's clock: whole microseconds since the program started, so that
// deadlines and waits compare exactly.
using Micros = int64_t;
constexpr Micros NoDeadline = std::numeric_limits<Micros>::max();
// The clock's reach, a million million seconds (far beyond any run): no wait
// ends later.
constexpr Micros ClockLimit = 1'000'000'000'000'000'000;

// Seconds as the clock counts them. A time a hair (under a nanosecond) above
// a whole microsecond counts as that microsecond, so that decimal seconds
// such as 0.0105 land where they say; nothing below 0, nothing beyond ClockLimit.
inline Micros MicrosFromSeconds(double seconds) {
    if (!(seconds > 0)) return 0;
    if (!(seconds < 1e12)) return ClockLimit;
    const double micros = seconds * 1e6 - 1e-3;
    const Micros whole = static_cast<Micros>(micros);
    return static_cast<double>(whole) < micros ? whole + 1 : whole;
}
inline double SecondsFromMicros(Micros micros) {
    return static_cast<double>(micros) / 1e6;
}
// The time d after t, no later than ClockLimit (nor earlier than t: polls may
// take the clock past it).
inline Micros AddMicros(Micros t, Micros d) {
    return d >= ClockLimit - t ? std::max(t, ClockLimit) : t + d;
}

class Backend {
   public:
    virtual ~Backend() = default;

    // Microseconds since the program started (virtual in headless).
    virtual Micros ElapsedMicros() = 0;
    // Time of day, in seconds after midnight, at ElapsedMicros() == 0.
    virtual double TimeOfDayAtStart() = 0;

    // These three are the one place that decides how the clock moves; each
    // returns the clock as it then stands (what ElapsedMicros() would).
    // On every key poll, after the key (if any) is taken from the buffer;
    // nextLineDue is when the input script's next line is due (NoDeadline:
    // none waits). Headless steps the clock on, and a program that has long
    // found nothing may be moved on to nextLineDue; the window pumps events,
    // presents the frame and rests when polls keep finding nothing.
    virtual Micros OnPoll(bool keyFound, Micros nextLineDue) = 0;
    // On every clock read.
    virtual Micros OnClockRead() = 0;
    // Returns once ElapsedMicros() >= t.
    virtual Micros WaitUntil(Micros t) = 0;

    // A tone handed to the speaker, in queue order: it sounds for soundSeconds
    // and then is silent until totalSeconds have passed. frequency 0 is a rest.
    virtual void QueueTone(double frequency, double soundSeconds, double totalSeconds) = 0;

    // The screen mode changed (the window may resize its texture).
    virtual void ModeChanged() {}

    // The bytes of the program's own file, for the start-up self-check; false
    // when they cannot be read. By default the running executable's file.
    virtual bool ReadProgramFile(std::vector<unsigned char>& bytes);

    // A write or a rename in the programs' folder has completed (names as the
    // programs' call gave them). The browser keeps its stored copy of the
    // folder in step here; elsewhere the folder itself is the copy.
    virtual void FileWritten(const std::string& name) { (void)name; }
    virtual void FileRenamed(const std::string& from, const std::string& to) {
        (void)from;
        (void)to;
    }

    // A read-merge-replace update of the file (FileUpdateLock) begins and ends.
    // The browser, where other tabs share the stored folder but not the
    // folder in memory, takes its tabs' lock here and brings the file in as
    // they stored it, so that the update starts from it.
    virtual void FileUpdateBegins(const std::string& name) { (void)name; }
    virtual void FileUpdateEnds() {}

    // A backend with no folder for the script's shots (the browser) keeps them
    // its own way and returns true; false leaves them to be written as files.
    virtual bool KeepShot(const std::string& fileName) {
        (void)fileName;
        return false;
    }
};

// The window backend, for the program of that name (its title and its sound
// device's); nullptr with a message on standard error when no window can be
// opened (or when the window backend is not built).
std::unique_ptr<Backend> MakeWindowBackend(const Options& options, const char* programName);
std::unique_ptr<Backend> MakeHeadlessBackend(const Options& options);

// ------------------------------------------------------------ core services
// Used by the backends and by the script player.

void PushKey(const std::string& key);  // into the keyboard buffer (at least 64 keys)
// A pointer event from the window, the page or the script, at a pixel that
// is put inside the screen; Move events beyond what the queue holds are dropped.
void PushPointerEvent(PointerEvent event);
// Where the pointer stands, for a press or a wheel that names no place.
void PointerPlace(int& x, int& y);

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
// What the text mode's frame is drawn from: each cell's character and
// attribute, and the palette. A window compares these to tell, without
// drawing the frame, whether the text screen changed.
struct TextScreenView {
    std::span<const uint8_t> characters;
    std::span<const uint8_t> attributes;
    std::span<const uint8_t> palette;
};
TextScreenView CurrentTextScreen();
// Renders the current screen as a PNG at the mode's own resolution (the text
// mode at 640 x 400). Returns false when the file cannot be written.
bool WriteScreenPng(const std::string& fileName);
bool WriteScreenText(const std::string& fileName);

// For tests: starts the platform in-process, headless, with these options
// (no script unless keysFile is set; keys can be queued with PushKey). Every
// record of the platform starts afresh. A run with no script ends with
// ProgramExit{3} once idleLimitSeconds (default 600) of virtual time pass.
void StartForTests(Options options = {});
// The same on a backend of the test's own (one that wraps the headless
// backend to count the steps the core asks of it, say).
void StartForTests(Options options, std::unique_ptr<Backend> backend);
// For a run that nothing but itself changes the folders of (a search that
// reads the same files again and again): each folder's names are read once,
// and forgotten at every write, rename, removal or change of folder.
void KeepFolderListings(bool keep);
// The virtual clock of a headless run, seconds since start.
double ElapsedSeconds();

}  // namespace platform
