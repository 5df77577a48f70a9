// Signals from the system: SIGINT, SIGTERM and SIGHUP are caught for the run
// and acted on at the next poll, never inside the handler.
#pragma once

#include <csignal>

namespace platform {

struct SignalRecord {
    // Written by the handler only: how many of each arrived, and that any did.
    volatile std::sig_atomic_t arrived = 0;
    volatile std::sig_atomic_t interrupts = 0;
    volatile std::sig_atomic_t terminations = 0;
    volatile std::sig_atomic_t hangups = 0;
    // How many of each the program has acted on.
    std::sig_atomic_t interruptsSeen = 0;
    std::sig_atomic_t terminationsSeen = 0;
    std::sig_atomic_t hangupsSeen = 0;
    void (*endingRoutine)(int signal) = nullptr;
    bool ending = false;  // the ending routine runs
};
// Constant-initialised, so that the key poll's quiet path reaches it inline.
inline SignalRecord& SignalState() {
    static constinit SignalRecord record;
    return record;
}
inline bool SignalArrived() {
    return SignalState().arrived != 0;
}

// Catches the three signals for the run, and gives back what was there before.
void CatchSignals();
void ReleaseSignals();
// What the handler does, for tests that stand in for the system.
void NoteSignal(int signal);
// Acts on the signals that arrived since the last look: a close request, or
// the ending routine and the end of the program (status 128 + the signal).
void ActOnSignals();
// 128 + the signal for the first of SIGTERM, SIGHUP and SIGINT that arrived
// and was not acted on, else 0: what a wait before the program starts ends with.
int PendingSignalStatus();
// Back to no signals seen and no ending routine.
void ResetSignals();

}  // namespace platform
