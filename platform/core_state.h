// The platform's own records: the run (options, backend, logs), the input
// script, the screen, the keyboard buffer, the speaker and the random generator.
// Each has one instance behind its accessor; ResetPlatformRecords starts afresh.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/music.h"

namespace platform {

struct RunRecord {
    Options options;
    std::unique_ptr<Backend> backend;
    std::string commandLine;
    CloseAction closeAction = CloseAction::EndProgram;
    bool closeRequested = false;
    int closeRequests = 0;
    bool closeHandled = false;
    std::FILE* soundLog = nullptr;
    std::FILE* trace = nullptr;
};
RunRecord& RunState();

struct ScriptRecord {
    bool active = false;  // false: keys come only from the keyboard
    std::vector<std::string> lines;
    size_t next = 0;
    bool waiting = false;
    double resumeAt = 0;
    bool finished = false;  // every line carried out
    double finishedAt = 0;
    bool running = false;  // guards against re-entry while a line runs
};
ScriptRecord& ScriptState();

constexpr int FrameMaxWidth = 640;
constexpr int FrameMaxHeight = 480;
constexpr int TextMaxRows = 30;
constexpr int TextMaxColumns = 80;

struct ScreenRecord {
    int mode = 0;
    int width = 80;  // pixels, or characters in the text mode
    int height = 25;
    int colours = 16;
    int bitsPerPlane = 1;  // stored-picture layout of the mode
    int planes = 4;
    int cellHeight = 16;  // pixel rows of one text row
    int textRows = 25;
    int textColumns = 80;
    int row = 1;
    int column = 1;
    int textColour = 7;
    // The last character filled a row: the cursor stays on it until the next
    // character, so a full bottom row does not scroll the screen by itself.
    bool wrapped = false;
    std::array<uint8_t, FrameMaxWidth * FrameMaxHeight> pixels{};
    std::array<uint8_t, 256 * 3> palette{};  // 6-bit intensities
    std::array<uint8_t, TextMaxRows * TextMaxColumns> characters{};
    std::array<uint8_t, TextMaxRows * TextMaxColumns> attributes{};
};
// Constant-initialised, so the drawing routines reach it as a plain address.
inline ScreenRecord& ScreenState() {
    static constinit ScreenRecord record;
    return record;
}

struct KeyboardRecord {
    static constexpr size_t Capacity = 256;
    std::deque<std::string> keys;
};
// Inline, so that a key poll finding the buffer empty costs no call.
inline KeyboardRecord& KeyboardState() {
    static KeyboardRecord record;
    return record;
}

// The headless clock and what lets a key poll, a clock read or a short wait
// skip the script when it has nothing due. Kept apart from the run and the
// backend, constant-initialised, so that those hot paths reach it inline and
// without a virtual call; the slow paths keep it up to date.
struct PollRecord {
    bool virtualClock = false;  // headless: `micros` is the machine's clock
    int64_t micros = 0;         // whole microseconds since the start
    double timeOfDayAtStart = 0;
    // While the clock is below this, no script line and no end of the run is
    // due and no window close waits (0: every poll looks).
    int64_t quietUntil = 0;
    // The script's next deadline in seconds as waits compare it (infinity:
    // none); a wait that ends before it needs no stop on the way.
    double deadline = std::numeric_limits<double>::infinity();
    bool tracing = false;  // a --trace file is open: the game asks every tick
};
inline PollRecord& PollState() {
    static constinit PollRecord record;
    return record;
}
// Makes the next poll look at the script and the window close again.
inline void WakePolls() {
    PollState().quietUntil = 0;
}

struct SpeakerRecord {
    MusicState music;
    double queueEnd = 0;  // when the queued tones will have played
};
SpeakerRecord& SpeakerState();

struct RandomRecord {
    uint64_t state = 0x853c49e6748fea9bull;
};
RandomRecord& RandomState();

void ResetPlatformRecords();

// ------------------------------------------------------------ core internals
Backend& CurrentBackend();
// Runs the script lines that are due and acts on a pending window close. Called
// after every poll, clock read and wait.
void AfterBackendStep();
// Lets time pass until Elapsed() >= t, stopping at script deadlines on the way.
void AdvanceTo(double t);
// Loads the input script; "" or the reason it cannot be read.
std::string LoadScript(const std::string& fileName);
void StartEmptyScript();
void RunDueScriptLines();

void ResetScreen();
// Draws the text mode's character grid into the pixels, for shots and the window.
void RenderTextMode(ScreenRecord& s);
void CloseLogs();
bool OpenLogs(std::string& error);

}  // namespace platform
