// Polls, clock reads and waits that find nothing due still act at exactly the
// moments the script and the window set, however many quiet ones came first.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/backend.h"
#include "platform/clock/clock.h"
#include "platform/keyboard/keyboard.h"
#include "platform/program/program.h"
#include "support/test_support.h"

namespace platform {
namespace {

// The script is read when the run starts, so its folder goes at once.
void StartWithScript(const std::string& script, double idleSeconds) {
    const testing_support::TempDir dir("quiet");
    testing_support::WriteText(dir + "/s.keys", script);
    Options o;
    o.keysFile = dir + "/s.keys";
    o.idleLimitSeconds = idleSeconds;
    StartForTests(o);
}

TEST(QuietPolls, AKeyArrivesAtTheFirstPollAtOrAfterItsWait) {
    struct Case {
        const char* wait;
        int poll;  // the poll (from 0) that returns the key
    } cases[] = {{"0", 0},      {"0.0005", 1},     {"0.001", 1}, {"0.0105", 11},
                 {"0.011", 11}, {"0.0110001", 12}, {"0.25", 250}};
    for (const Case& c : cases) {
        StartWithScript(std::string("wait ") + c.wait + "\nkey a\n", 1);
        int polls = 0;
        while (InKey().empty() && polls < 100000) ++polls;
        EXPECT_EQ(polls, c.poll) << "wait " << c.wait;
        EXPECT_NEAR(ElapsedSeconds(), (c.poll + 1) / 1000.0, 1e-9) << "wait " << c.wait;
    }
}

TEST(QuietPolls, TheRunEndsAtTheFirstPollAtOrAfterItsIdleEnd) {
    struct Case {
        double idle;
        int poll;  // the poll (from 0) that ends the run
    } cases[] = {{0.0105, 11}, {0.011, 11}, {0.011 + 5e-10, 11}, {0.0110001, 12}, {0.3, 300}};
    for (const Case& c : cases) {
        Options o;
        o.idleLimitSeconds = c.idle;
        StartForTests(o);
        int polls = 0;
        try {
            for (; polls < 100000; ++polls) InKey();
        } catch (const ProgramExit& e) {
            EXPECT_EQ(e.status, 3);
        }
        EXPECT_EQ(polls, c.poll) << "idle " << c.idle;
    }
}

TEST(QuietPolls, ClockReadsRunDueLinesToo) {
    StartWithScript("wait 0.0105\nkey a\n", 1);
    InKey();  // carries out the wait
    for (int i = 0; i < 9; ++i) Timer();
    EXPECT_EQ(InKey(), "");  // the clock stood at 10 ms: not yet
    Timer();                 // 11 ms: the key line runs here
    EXPECT_NEAR(ElapsedSeconds(), 0.012, 1e-9);
    EXPECT_EQ(InKey(), "a");
}

TEST(QuietPolls, WaitsStopAtEveryDeadlineOnTheirWay) {
    StartWithScript("wait 0.3\nkey a\nwait 0.3\nkey b\n", 1);
    Sleep(0.2);
    EXPECT_EQ(InKey(), "");
    Sleep(1.0);  // passes 0.3 and 0.6, where the keys are put in
    EXPECT_NEAR(ElapsedSeconds(), 1.201, 1e-9);
    EXPECT_EQ(InKey(), "a");
    EXPECT_EQ(InKey(), "b");
    try {
        Sleep(5);  // the script ended at 0.6: the run ends one idle second later
        FAIL() << "the run should have ended";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.status, 3);
    }
    EXPECT_NEAR(ElapsedSeconds(), 1.6, 1e-9);
}

TEST(QuietPolls, KeysPutInBetweenAreReadAtOnce) {
    StartForTests();
    for (int i = 0; i < 100; ++i) ASSERT_EQ(InKey(), "");
    PushKey("x");
    EXPECT_EQ(InKey(), "x");
    EXPECT_EQ(InKey(), "");
}

// A window close after many quiet polls is still noticed by the very next
// poll, clock read or wait.
TEST(QuietPolls, AWindowCloseIsNoticedAtOnce) {
    enum class Next { Poll, ClockRead, Wait };
    for (Next next : {Next::Poll, Next::ClockRead, Next::Wait}) {
        StartForTests();
        for (int i = 0; i < 100; ++i) InKey();
        Sleep(0.5);
        RequestClose();
        try {
            if (next == Next::Poll) InKey();
            if (next == Next::ClockRead) Timer();
            if (next == Next::Wait) Sleep(0.04);
            ADD_FAILURE() << "no end after the close, case " << static_cast<int>(next);
        } catch (const ProgramExit& e) {
            EXPECT_EQ(e.status, 0);
        }
    }
}

TEST(QuietPolls, ACloseReportedFirstEndsTheProgramOnceAskedTo) {
    StartForTests();
    SetCloseAction(CloseAction::Report);
    for (int i = 0; i < 10; ++i) InKey();
    RequestClose();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(InKey(), "");
    SetCloseAction(CloseAction::EndProgram);
    EXPECT_THROW(InKey(), ProgramExit);
}

TEST(QuietPolls, ClockReadsKeepThePcTimerStepsAcrossMidnight) {
    Options o;
    o.clockStart = 86399.9;
    StartForTests(o);
    for (int i = 0; i < 300; ++i) {
        const double now = std::fmod(86399.9 + (i + 1) / 1000.0, 86400.0);
        ASSERT_EQ(Timer(), static_cast<float>(std::floor(now * 18.2) / 18.2)) << i;
    }
}

}  // namespace
}  // namespace platform
