// The platform's own records: the run (options, backend, logs), the input
// script, the screen, the keyboard buffer, the speaker and the random generator.
// Each has one instance behind its accessor; ResetPlatformRecords starts afresh.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/pointer/pointer_event.h"
#include "platform/program/program.h"
#include "platform/speaker/music.h"

namespace platform {

struct RunRecord {
    Options options;
    std::unique_ptr<Backend> backend;
    std::string commandLine;
    CloseAction closeAction = CloseAction::EndProgram;
    bool closeRequested = false;
    int closeRequests = 0;
    bool closeHandled = false;
    bool (*unsavedWorkCheck)() = nullptr;
    std::string programName;  // for messages on standard error
    int soundLog = -1;        // open descriptors of the logs
    int trace = -1;
};
RunRecord& RunState();

// One command of the input script, read when the script is loaded (blank
// lines and comments are not kept). Its keys and texts are kept in the
// script's record, so that a step is a few words.
enum class ScriptCommand { Keys, Wait, Polls, Shot, Close, Quit, Pointer, Click, Nothing };
struct ScriptStep {
    Micros wait = 0;
    uint64_t polls = 0;      // Polls: how many key polls on the next line comes
    uint32_t lineIndex = 0;  // from 0, for the reports
    ScriptCommand command = ScriptCommand::Nothing;
    uint32_t firstKey = 0;  // Keys: where its keys start in the script's keys
    uint32_t keyCount = 0;
    // Where its texts start in the script's texts: the told faults of the
    // line, in order, or (Shot, which has none) the file name.
    uint32_t firstText = 0;
    // Its faults, the next ones of the script's faults (steps run in order);
    // a step of faults that are only counted may stand for many lines.
    uint32_t faultCount = 0;
    // Pointer and Click: where its event stands in the script's pointer
    // events (a press, release or wheel at the pointer's place; a click is a
    // press and a release of its button).
    uint32_t pointer = 0;
};

// What can be wrong with the text of a script line. The first few of each
// kind are told line by line; the rest are counted and told as one number at
// the end. (A shot that cannot be written is no fault of the text: each one
// is told.)
enum class ScriptFault : uint8_t {
    UnknownKey,
    WaitWithoutSeconds,
    KeyWithoutNames,
    ShotWithoutName,
    UnknownCommand,
    ShotOfUnknownKind,
    PollsWithoutCount,
    BadPointerLine,
};
constexpr size_t ScriptFaultKinds = 8;
constexpr uint8_t ScriptFaultTold = 0x80;  // marks a fault whose text is kept

struct ScriptRecord {
    bool active = false;  // false: keys come only from the keyboard
    std::vector<ScriptStep> steps;
    // The keys of every Keys step, one after the other: key k is the bytes of
    // keyBytes from keyEnds[k - 1] (from 0 for the first) to keyEnds[k].
    std::string keyBytes;
    std::vector<uint32_t> keyEnds;
    std::vector<std::string> texts;
    std::vector<PointerEvent> pointers;
    // Every fault of every step: its kind, with ScriptFaultTold when told.
    std::vector<uint8_t> faults;
    size_t nextFault = 0;                                 // the first fault of the next step to run
    std::array<uint32_t, ScriptFaultKinds> toldAtLoad{};  // faults given a text so far
    std::array<uint32_t, ScriptFaultKinds> told{};        // faults told as their lines ran
    std::array<uint64_t, ScriptFaultKinds> untold{};      // faults reached and only counted
    size_t next = 0;
    bool waiting = false;
    Micros resumeAt = 0;
    // A `polls` line waits for the key poll numbered pollMark; the mark moves
    // on from line to line, so that a recording's keys land on their polls.
    bool pollWaiting = false;
    uint64_t pollMark = 0;
    bool finished = false;  // every line carried out
    Micros idleEnd = 0;     // when finished: the run ends here
    bool running = false;   // guards against re-entry while a line runs
};
ScriptRecord& ScriptState();

constexpr int FrameMaxWidth = 640;
constexpr int FrameMaxHeight = 480;
constexpr int TextMaxRows = 30;
constexpr int TextMaxColumns = 80;

// The screen's mode and text cursor, apart from its arrays so that a reset
// need not write the 300 kB of pixels.
// Asks for a record with every byte zero, as no program runs with: see
// ScreenState().
struct AllZero {};

struct ScreenSettings {
    ScreenSettings() = default;
    constexpr explicit ScreenSettings(AllZero)
        : mode(0),
          width(0),
          height(0),
          colours(0),
          bitsPerPlane(0),
          planes(0),
          cellHeight(0),
          textRows(0),
          textColumns(0),
          row(0),
          column(0),
          textColour(0),
          wrapped(false) {}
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
};

struct ScreenRecord : ScreenSettings {
    ScreenRecord() = default;
    constexpr explicit ScreenRecord(AllZero zero) : ScreenSettings(zero) {}
    std::array<uint8_t, FrameMaxWidth * FrameMaxHeight> pixels{};
    std::array<uint8_t, 256 * 3> palette{};  // 6-bit intensities
    std::array<uint8_t, TextMaxRows * TextMaxColumns> characters{};
    std::array<uint8_t, TextMaxRows * TextMaxColumns> attributes{};
};
// Constant-initialised, so the drawing routines reach it as a plain address;
// all zero, so that its 300 kB take no room in the program file (which the
// start-up self-check reads whole). ResetPlatformRecords gives it its start
// values before a run.
inline ScreenRecord& ScreenState() {
    static constinit ScreenRecord record{AllZero{}};
    return record;
}

// The keys typed and not yet read, oldest first, in a ring of fixed size.
template <size_t N>
class KeyQueue {
   public:
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    void push_back(const std::string& key) {
        slots_[(first_ + count_++) % N] = key;
        ++pushed_;
    }
    std::string& front() { return slots_[first_]; }
    void pop_front() {
        first_ = (first_ + 1) % N;
        --count_;
        ++popped_;
    }
    // Every key put in and taken out since the start, so that the pointer's
    // events keep their places among the keys.
    uint64_t pushed() const { return pushed_; }
    uint64_t popped() const { return popped_; }
    void clear() {
        while (!empty()) {
            front().clear();
            pop_front();
        }
    }

   private:
    std::array<std::string, N> slots_{};
    size_t first_ = 0;
    size_t count_ = 0;
    uint64_t pushed_ = 0;
    uint64_t popped_ = 0;
};

struct KeyboardRecord {
    static constexpr size_t Capacity = 256;
    KeyQueue<Capacity> keys;
};
// At namespace scope (a local static would test a guard at every call), so
// that a key poll finding the buffer empty reaches it as a plain address.
namespace records {
inline KeyboardRecord keyboard;
}
inline KeyboardRecord& KeyboardState() {
    return records::keyboard;
}

// What lets a key poll, a clock read or a wait pass the script by when it has
// nothing due. Kept apart from the run, constant-initialised, so that those
// hot paths reach it inline; the slow paths keep it up to date.
struct PollRecord {
    Backend* backend = nullptr;  // the run's backend (owned by the run record)
    double timeOfDayAtStart = 0;
    // The clock as the backend gave it at its last poll, clock read or wait.
    Micros now = 0;
    // Until the clock reaches this, no script line and no end of the run is
    // due and no window close waits (0: the next poll looks).
    Micros lookAt = 0;
    // Where a wait must stop for the script (NoDeadline: nowhere).
    Micros nextStop = NoDeadline;
    // When the script's next line is due (NoDeadline: no line waits), for the
    // backend to know how long a program waiting for a key may sleep. The end
    // of a run is not among them: a run without a script file is driven
    // in-process by a test or a tool, which may do anything between polls.
    Micros nextLine = NoDeadline;
    // Key polls begun so far, numbered from 1; a poll numbered pollLook or
    // later looks at the script (a `polls` line waits for it).
    uint64_t polls = 0;
    uint64_t pollLook = std::numeric_limits<uint64_t>::max();
    bool pollUnderWay = false;  // the script looks from inside poll number `polls`
    bool tracing = false;       // a --trace file is open: the game asks every tick
};
inline PollRecord& PollState() {
    static constinit PollRecord record;
    return record;
}
// Makes the next poll look at the script and the window close again.
inline void WakePolls() {
    PollState().lookAt = 0;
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

// The names in each folder, read once and kept while a run has said that
// nothing but itself changes its folders (the solver, which reads the same
// racks at every replay); each of its own writes forgets them all.
struct FolderListingRecord {
    bool keep = false;
    std::map<std::string, std::vector<std::string>> names;  // folder -> names in byte order
};
FolderListingRecord& FolderListingState();

// The pointer's events waiting to be taken, and where it stands.
struct PointerRecord {
    static constexpr size_t Capacity = 1024;
    std::deque<PointerEvent> events;
    int x = 0;
    int y = 0;
};
PointerRecord& PointerState();

void ResetPlatformRecords();

// ------------------------------------------------------------ core internals
// A platform call outside a run (a test that did not start the platform) gets
// the machine StartForTests gives.
Backend& StartDefaultBackend();
inline Backend& CurrentBackend() {
    Backend* backend = PollState().backend;
    return backend ? *backend : StartDefaultBackend();
}
// Runs the script lines that are due and acts on a pending window close. Called
// after every poll, clock read and wait.
void AfterBackendStep();
// Lets time pass until the clock reaches t, stopping at script deadlines on the way.
void AdvanceTo(Micros t);
// Loads the input script; "" or the reason it cannot be read.
// Reads the input script whole: a pipe or FIFO can be read only once, so the
// recording's lines and the steps are both taken from this one text.
std::string ReadInputScript(const std::string& fileName, std::string& text);
std::string LoadScript(const std::string& text);
void StartEmptyScript();
void RunDueScriptLines();
// Tells how many faults of each kind were counted and not told; once a run.
void TellUntoldScriptFaults();

void ResetScreen();
// Draws the text mode's character grid into the pixels, for shots and the window.
void RenderTextMode(ScreenRecord& s);
void CloseLogs();
// One line (its end added) of the sound log, when there is one.
void LogSound(const std::string& line);
bool OpenLogs(std::string& error);

}  // namespace platform
