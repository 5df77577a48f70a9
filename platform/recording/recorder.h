// Recorded runs: --record writes what the player did as an input script that
// replays the run exactly, and the replay of such a script watches for the
// first place where it departs from the recorded run.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/program/program.h"

namespace platform {

// Ticks between two checksums of the trace in a recording.
constexpr uint64_t TicksPerTraceCheck = 25;

// What a recording saw, in order, for its replay to see again.
enum class ReplayEvent { File, Trace };
struct ReplayCheck {
    ReplayEvent event = ReplayEvent::File;
    std::string name;   // File: the name the program read it by
    uint64_t tick = 0;  // Trace: the last tick of the checked stretch
    std::string sum;    // hexadecimal checksum, or "missing" for a file that was not there
};

struct RecordingRecord {
    std::FILE* out = nullptr;  // the recording being written
    std::string outName;
    uint64_t lastMark = 0;  // the poll of the last recorded key
    // The trace's stretch since the last check, both when recording and replaying.
    uint64_t ticks = 0;
    uint64_t traceSum = 0;
    uint64_t stretchStart = 1;
    // Replaying a recording: what it saw and what it kept.
    bool replaying = false;
    std::vector<ReplayCheck> checks;
    size_t nextCheck = 0;
    bool haveEnd = false;
    uint64_t endTick = 0;
    std::vector<std::pair<std::string, int>> kept;  // name and value, in order
    std::vector<bool> keptUsed;
    bool departed = false;
    std::vector<std::string> unchecked;  // files whose reads are not compared
    std::string recordedProgram, recordedBuild;
    std::string programName;  // for the messages on standard error
};
RecordingRecord& RecordingState();
void ResetRecording();

// Reads a recording's "#!" lines out of the input script, before the backend
// starts: the seed, the time of day and the program's arguments become the
// run's options where the command line does not give them, and the checks and
// kept values wait for the run. "" or why the script cannot be read.
std::string ReadRecordingLines(const std::string& keysFile, const std::string& text,
                               Options& options, const std::string& programName);

// A recording's run is seeded once with a number it writes down, where the
// command line gives none; the time of day it starts at is the backend's.
void ChooseRecordedSeed(Options& options, double timeOfDayAtStart);

// Opens the recording and writes its head; "" or why it cannot be written.
std::string StartRecording(const Options& options, const ProgramInfo& info,
                           double timeOfDayAtStart);

// The key that the key poll numbered `poll` took from the buffer.
void RecordKey(uint64_t poll, const std::string& key);
// A close asked for (the window's close box, a script's `close`): the poll
// that will see it is the one under way, or else the next.
void RecordClose();
// A file the program opens to read (its name as the program gave it, the
// name it is read from); its checksum goes into a recording or is compared.
void NoteFileRead(const std::string& name, const std::string& readingName);
// Every trace line the game writes, whether or not a trace file is open.
void NoteTraceLine(const std::string& line);
// Whether the trace must be made for a recording or a replay.
bool RecordingWantsTrace();

// The run has ended with this status: the recording gets its last lines,
// the replay compares where it ended.
void FinishRecording(int status);

// The script line that presses this key, "" when no line can.
std::string RecordedKeyLine(const std::string& key);

// The build's stamp as recordings name it ("unstamped" for a test build).
std::string BuildStampText();

}  // namespace platform
