// Signals from the system, as the platform acts on them at the next poll:
// SIGINT asks to close; SIGTERM, SIGHUP and a SIGINT once a close was asked
// end the program through its ending routine.
#include "platform/program/signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include "library/screen/number_prompt.h"
#include "platform/backend.h"
#include "platform/core_state.h"
#include "platform/keyboard/keyboard.h"
#include "platform/program/program.h"

namespace platform {
namespace {

std::vector<int>& RoutineCalls() {
    static std::vector<int> calls;
    return calls;
}

void RecordingRoutine(int signal) {
    RoutineCalls().push_back(signal);
}

constexpr int Goes = -1;  // the program goes on

TEST(Signals, EachSignalEndsOrAsksToClose) {
    const struct {
        const char* name;
        bool routine;
        CloseAction action;
        std::vector<int> signals;
        int status;         // Goes, or the exit status
        int routineCalled;  // 0: not called
        int closes;         // close requests seen
    } cases[] = {
        {"Ctrl-C asks to close", true, CloseAction::Report, {SIGINT}, Goes, 0, 1},
        {"a second Ctrl-C ends", true, CloseAction::Report, {SIGINT, SIGINT}, 130, SIGINT, 1},
        {"SIGTERM ends", true, CloseAction::Report, {SIGTERM}, 143, SIGTERM, 0},
        {"SIGHUP ends", true, CloseAction::Report, {SIGHUP}, 129, SIGHUP, 0},
        {"SIGTERM ends where closing would",
         true,
         CloseAction::EndProgram,
         {SIGTERM},
         143,
         SIGTERM,
         0},
        {"Ctrl-C where closing ends the program", true, CloseAction::EndProgram, {SIGINT}, 0, 0, 1},
        {"without a routine SIGTERM closes", false, CloseAction::EndProgram, {SIGTERM}, 0, 0, 1},
        {"without a routine SIGTERM asks to close",
         false,
         CloseAction::Report,
         {SIGTERM},
         Goes,
         0,
         1},
        {"without a routine SIGHUP asks to close",
         false,
         CloseAction::Report,
         {SIGHUP},
         Goes,
         0,
         1},
        {"without a routine a second SIGTERM ends",
         false,
         CloseAction::Report,
         {SIGTERM, SIGTERM},
         143,
         0,
         1},
        {"a close box, then Ctrl-C ends", true, CloseAction::Report, {0, SIGINT}, 130, SIGINT, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartForTests();
        RoutineCalls().clear();
        if (c.routine) SetEndingRoutine(RecordingRoutine);
        SetCloseAction(c.action);
        int status = Goes;
        try {
            for (int signal : c.signals) {
                if (signal == 0)
                    RequestClose();
                else
                    NoteSignal(signal);
                for (int poll = 0; poll < 3; ++poll) InKey();
            }
        } catch (const ProgramExit& exit) {
            status = exit.status;
        }
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(RoutineCalls(),
                  c.routineCalled ? std::vector<int>{c.routineCalled} : std::vector<int>{});
        EXPECT_EQ(CloseRequests(), c.closes);
    }
}

TEST(Signals, ASignalEndsAQuietStretchOfPolls) {
    StartForTests();
    RoutineCalls().clear();
    SetEndingRoutine(RecordingRoutine);
    SetCloseAction(CloseAction::Report);
    for (int poll = 0; poll < 100; ++poll) InKey();
    // Nothing is due for a long while, so polls take the short way.
    ASSERT_LT(PollState().now, PollState().lookAt);
    NoteSignal(SIGTERM);
    EXPECT_THROW(InKey(), ProgramExit);
    EXPECT_EQ(RoutineCalls(), std::vector<int>{SIGTERM});
}

TEST(Signals, NumberInputGivesUpOnACloseOnlyWhenAsked) {
    StartForTests();
    SetCloseAction(CloseAction::Report);
    NoteSignal(SIGINT);
    int16_t value = 7;
    EXPECT_FALSE(library::InputNumberUnlessClosed("Goto ", value));
    EXPECT_EQ(value, 7);

    // A close that came before the input began is not this input's.
    PushKey("4");
    PushKey("2");
    PushKey("\r");
    EXPECT_TRUE(library::InputNumberUnlessClosed("Goto ", value));
    EXPECT_EQ(value, 42);

    PushKey("5");
    PushKey("\r");
    RequestClose();
    EXPECT_EQ(InputNumber("Goto "), 5);
}

}  // namespace
}  // namespace platform
