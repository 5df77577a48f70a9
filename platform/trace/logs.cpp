// The sound log and the trace: files the run writes as it goes.
#include <cstdio>

#include "platform/core_state.h"
#include "platform/trace/trace.h"

namespace platform {

bool OpenLogs(std::string& error) {
    RunRecord& run = RunState();
    if (!run.options.soundLog.empty()) {
        run.soundLog = std::fopen(run.options.soundLog.c_str(), "w");
        if (!run.soundLog) {
            error = "cannot write the sound log " + run.options.soundLog;
            return false;
        }
    }
    if (!run.options.traceFile.empty()) {
        run.trace = std::fopen(run.options.traceFile.c_str(), "w");
        if (!run.trace) {
            error = "cannot write the trace " + run.options.traceFile;
            return false;
        }
    }
    PollState().tracing = run.trace != nullptr;
    return true;
}

void CloseLogs() {
    RunRecord& run = RunState();
    if (run.soundLog) std::fclose(run.soundLog);
    if (run.trace) std::fclose(run.trace);
    run.soundLog = nullptr;
    run.trace = nullptr;
    PollState().tracing = false;
}

bool TraceEnabled() {
    return PollState().tracing;
}

void TraceLine(const std::string& line) {
    std::FILE* trace = RunState().trace;
    if (!trace) return;
    std::fputs(line.c_str(), trace);
    std::fputc('\n', trace);
    // A run that dies still leaves every tick up to its end.
    std::fflush(trace);
}

}  // namespace platform
