// A program that only polls for keys is moved on to the script's next line
// after a thousand empty polls, landing on the very step that polling a
// millisecond at a time reaches; loops that also read the clock or pause, and
// runs driven in-process without a script file, step as they always did.
#include <gtest/gtest.h>

#include <string>

#include "platform/backend.h"
#include "platform/clock/clock.h"
#include "platform/keyboard/keyboard.h"
#include "platform/program/program.h"
#include "support/counting_backend.h"
#include "support/test_support.h"

namespace platform {
namespace {

using testing_support::CountingBackend;

// The script is read when the run starts, so its folder goes at once.
CountingBackend* StartWithScript(const std::string& script) {
    const testing_support::TempDir dir("long-waits");
    testing_support::WriteText(dir + "/s.keys", script);
    Options options;
    options.keysFile = dir + "/s.keys";
    options.idleLimitSeconds = 1;  // the key is read before the run ends
    return testing_support::StartCounting(options, 100000);
}

TEST(LongWaits, AKeyWaitOfAnyLengthEndsWhereStepByStepPollingWould) {
    struct Case {
        const char* wait;
        Micros keyPoll;  // the clock at the poll that finds the key: the first step at or after
                         // the wait's end
        long polls;      // how many polls it takes; 0: no more than a thousand and two
    } cases[] = {
        {"0.25", 250'000, 251}, {"0.9995", 1'000'000, 1001}, {"1.0015", 1'002'000, 0},
        {"2.5", 2'500'000, 0},  {"600", 600'000'000, 0},     {"1e9", 1'000'000'000'000'000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("wait ") + c.wait);
        CountingBackend* counting = StartWithScript(std::string("wait ") + c.wait + "\nkey a\n");
        while (InKey().empty()) {
        }
        EXPECT_EQ(ElapsedSeconds(), SecondsFromMicros(c.keyPoll + 1000));
        if (c.polls != 0)
            EXPECT_EQ(counting->Polls(), c.polls);
        else
            EXPECT_LE(counting->Polls(), 1002);
        EXPECT_EQ(counting->Steps(), counting->Polls());
    }
}

// There is no later time to wait for: the script's end comes there too.
TEST(LongWaits, AWaitBeyondTheClocksReachEndsThereAndSoDoesTheRun) {
    CountingBackend* counting = StartWithScript("wait 1e13\nkey a\n");
    try {
        for (;;) InKey();
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.status, 3);
    }
    EXPECT_EQ(ElapsedSeconds(), SecondsFromMicros(ClockLimit));
    EXPECT_LE(counting->Polls(), 1002);
}

// Lines carried out on the way (a shot, say) do not end the program's idle
// spell: each wait after them is passed at once too.
TEST(LongWaits, EveryWaitOfALongScriptIsPassed) {
    const testing_support::TempDir dir("long-waits-shots");
    std::string script;
    for (int i = 0; i < 50; ++i)
        script += "wait 1000\nshot " + dir + "/" + std::to_string(i) + ".txt\n";
    CountingBackend* counting = StartWithScript(script + "wait 1000\nkey a\n");
    while (InKey().empty()) {
    }
    EXPECT_EQ(ElapsedSeconds(), 51'000.001);
    EXPECT_LE(counting->Polls(), 1002 + 51);
    EXPECT_TRUE(testing_support::FileExistsAt(dir + "/49.txt"));
}

// What these loops see of the clock is what they always saw: a clock read or
// a pause between polls keeps every step.
TEST(LongWaits, LoopsThatReadTheClockOrPauseStepAsBefore) {
    {
        SCOPED_TRACE("a poll and a clock read, as a dialog's time-out reads it");
        CountingBackend* counting = StartWithScript("wait 5\nkey a\n");
        float last = -1;
        int clockSteps = 0;
        while (InKey().empty()) {
            const float now = Timer();
            if (now != last) ++clockSteps;
            last = now;
        }
        EXPECT_EQ(counting->Polls(), 2501);
        EXPECT_EQ(counting->ClockReads(), 2500);
        EXPECT_EQ(ElapsedSeconds(), 5.001);
        EXPECT_EQ(clockSteps, 92);  // every step of the PC timer over the five seconds
    }
    {
        SCOPED_TRACE("a poll and a 40 ms pause, as the game's tick");
        CountingBackend* counting = StartWithScript("wait 100\nkey a\n");
        while (InKey().empty()) Sleep(0.04);
        EXPECT_EQ(counting->Polls(), 2441);  // the first poll at 41 ms x n >= 100 s
        EXPECT_EQ(ElapsedSeconds(), 100.041);
    }
}

// A test or a tool that drives the program in-process may do anything between
// its polls, so the end of a run without a script file is reached a step at a time.
TEST(LongWaits, TheEndOfARunWithoutAScriptFileIsNotSkippedTo) {
    Options options;
    options.idleLimitSeconds = 5;
    CountingBackend* counting = testing_support::StartCounting(options, 100000);
    try {
        for (;;) InKey();
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.status, 3);
    }
    EXPECT_EQ(counting->Polls(), 5000);
    EXPECT_EQ(ElapsedSeconds(), 5.0);
}

}  // namespace
}  // namespace platform
