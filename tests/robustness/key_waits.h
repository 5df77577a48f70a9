// Long waits in an input script at the screens where a program waits for a
// key: the program's own start-up run in-process on the counting backend, in
// a copy of the play folder, so that a test bounds the steps a wait takes.
#pragma once

#include <ostream>

namespace key_waits {

struct Screen {
    const char* name;
    const char* configuration;  // TUMBIX.CFG, "" for none
    const char* reach;          // the script lines that bring the screen up
    const char* shot;           // the shot taken there, .txt or .png
};
inline void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.name;
}

// Far more steps than any run here takes, and far fewer than a long wait
// would take a millisecond at a time.
constexpr long StepBudget = 300000;

// Brings the screen up twice with `program` (which starts the program's
// records afresh and runs its body), then waits there half a second (a poll
// at a time) or a thousand million seconds and takes the shot. The long wait
// must end within the budget, a thousand steps or so beyond the short one,
// and leave the same shot, sound log and trace.
void ExpectALongWaitToEndLikeAShortOne(void (*program)(), const Screen& screen);

}  // namespace key_waits
