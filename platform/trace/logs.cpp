// The sound log and the trace: files the run writes as it goes.
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/core_state.h"
#include "platform/files/file_names.h"
#include "platform/files/files.h"
#include "platform/files/pipe_waits.h"
#include "platform/recording/recorder.h"
#include "platform/trace/trace.h"

namespace platform {

namespace {

// An empty name means the log is not wanted: that counts as success and leaves `fd` as it was. On
// failure `error` holds the whole message.
bool OpenLog(const std::string& name, const char* what, int& fd, std::string& error) {
    if (name.empty()) return true;
    if (LeadsThroughUntrustedLink(name)) {
        error = "cannot write " + std::string(what) + " " + name + ": " +
                std::string(UntrustedLinkMessage);
        return false;
    }
    fd = OpenLogForWriting(name, std::string(what) + " " + name);
    if (fd >= 0) return true;
    error = "cannot write " + std::string(what) + " " + name;
    return false;
}

}  // namespace

bool OpenLogs(std::string& error) {
    RunRecord& run = RunState();
    if (!OpenLog(run.options.soundLog, "the sound log", run.soundLog, error)) return false;
    // When this fails, the sound log opened before it stays open until CloseLogs.
    if (!OpenLog(run.options.traceFile, "the trace", run.trace, error)) return false;
    PollState().tracing = run.trace >= 0;
    return true;
}

void CloseLogs() {
    RunRecord& run = RunState();
    if (run.soundLog >= 0) close(run.soundLog);
    if (run.trace >= 0) close(run.trace);
    // With both descriptors at -1, a second call closes nothing.
    run.soundLog = -1;
    run.trace = -1;
    PollState().tracing = false;
}

bool TraceEnabled() {
    return PollState().tracing;
}

void TraceLine(const std::string& line) {
    // A recording gets the line even when there is no trace file, so this comes before the
    // descriptor is looked at.
    if (RecordingWantsTrace()) NoteTraceLine(line);
    RunRecord& run = RunState();
    if (run.trace < 0) return;
    // Written at once: a run that dies still leaves every tick up to its end.
    WriteToLog(run.trace, line + "\n", "the trace " + run.options.traceFile);
    // Worked out again after the write from the descriptor as it now stands. A recording that
    // wants the lines keeps tracing on by itself.
    PollState().tracing = run.trace >= 0 || RecordingWantsTrace();
}

void LogSound(const std::string& line) {
    RunRecord& run = RunState();
    WriteToLog(run.soundLog, line + "\n", "the sound log " + run.options.soundLog);
}

}  // namespace platform
