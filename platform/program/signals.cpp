// SIGINT asks to close, as the window's close box does; SIGTERM, SIGHUP and a
// SIGINT while a close is already asked for tell the program to end.
#include "platform/program/signals.h"

#include <iterator>

#include "platform/core_state.h"
#include "platform/program/program.h"
#include "platform/screen/screen.h"

namespace platform {

namespace {

constexpr int CaughtSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction PreviousActions[3];
struct sigaction PreviousFileSizeAction;
bool Caught = false;

constexpr int SignalStatusBase = 128;

extern "C" void OnSignal(int signal) {
    NoteSignal(signal);
}

[[noreturn]] void EndOnSignal(int signal) {
    SignalRecord& s = SignalState();
    if (s.endingRoutine && !s.ending) {
        s.ending = true;
        s.endingRoutine(signal);
    }
    SetScreenMode(0);
    ClearScreen();
    throw ProgramExit{SignalStatusBase + signal};
}

void ActOn(int signal) {
    const RunRecord& run = RunState();
    const bool closeAsked = run.closeRequested;
    if (signal == SIGINT && !closeAsked) return RequestClose();
    // A program without a routine of its own is asked to close first, so that
    // it can end its own way (the game enters a typed name, for one).
    if (!SignalState().endingRoutine && !closeAsked) return RequestClose();
    EndOnSignal(signal);
}

bool Take(volatile std::sig_atomic_t& arrived, std::sig_atomic_t& seen) {
    if (seen == arrived) return false;
    ++seen;
    return true;
}

}  // namespace

void NoteSignal(int signal) {
    SignalRecord& s = SignalState();
    if (signal == SIGINT) s.interrupts = s.interrupts + 1;
    if (signal == SIGTERM) s.terminations = s.terminations + 1;
    if (signal == SIGHUP) s.hangups = s.hangups + 1;
    s.arrived = 1;
}

void ActOnSignals() {
    SignalRecord& s = SignalState();
    if (!s.arrived || s.ending) return;
    s.arrived = 0;
    // Signals that arrive while these are acted on set `arrived` again.
    while (Take(s.terminations, s.terminationsSeen)) ActOn(SIGTERM);
    while (Take(s.hangups, s.hangupsSeen)) ActOn(SIGHUP);
    while (Take(s.interrupts, s.interruptsSeen)) ActOn(SIGINT);
}

int PendingSignalStatus() {
    const SignalRecord& s = SignalState();
    if (s.terminations != s.terminationsSeen) return SignalStatusBase + SIGTERM;
    if (s.hangups != s.hangupsSeen) return SignalStatusBase + SIGHUP;
    if (s.interrupts != s.interruptsSeen) return SignalStatusBase + SIGINT;
    return 0;
}

void CatchSignals() {
    if (Caught) return;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted reads and writes go on: a save under way completes.
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(CaughtSignals); ++i)
        sigaction(CaughtSignals[i], &action, &PreviousActions[i]);
    // A file grown past the size limit is a failed write, reported as any
    // other (EFBIG), and not the end of the program with the work in it.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &PreviousFileSizeAction);
    Caught = true;
}

void ReleaseSignals() {
    if (!Caught) return;
    for (size_t i = 0; i < std::size(CaughtSignals); ++i)
        sigaction(CaughtSignals[i], &PreviousActions[i], nullptr);
    sigaction(SIGXFSZ, &PreviousFileSizeAction, nullptr);
    Caught = false;
}

void ResetSignals() {
    SignalRecord& s = SignalState();
    s.arrived = 0;
    s.interrupts = 0;
    s.terminations = 0;
    s.hangups = 0;
    s.interruptsSeen = s.terminationsSeen = s.hangupsSeen = 0;
    s.endingRoutine = nullptr;
    s.ending = false;
}

void SetEndingRoutine(void (*routine)(int signal)) {
    SignalState().endingRoutine = routine;
}

}  // namespace platform
