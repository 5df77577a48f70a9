/*
 * Checks the platform's virtual clock, its input scripts, its random numbers and its pointer
 * events. Time moves when the program polls for a key, reads the timer or sleeps, and a script's
 * lines take effect as that time passes. A run ends with a ProgramExit thrown out of such a call,
 * so the tests poll inside a try block and look at the status afterwards. Faulty script lines are
 * told on the error stream, which is captured before polling begins.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/backend.h"
#include "platform/clock/clock.h"
#include "platform/keyboard/keyboard.h"
#include "platform/pointer/pointer.h"
#include "platform/program/program.h"
#include "platform/random/random.h"
#include "platform/text/text.h"
#include "support/test_support.h"

namespace platform {
namespace {

using testing_support::FileExistsAt;
using testing_support::ReadLines;
using testing_support::TempDir;
using testing_support::WriteText;

// Starts a run whose input script is `script`, in a fresh folder that lasts
// as long as the returned object.
[[nodiscard]] TempDir StartWithScript(const std::string& script, Options o = {}) {
    // The folder object goes back to the caller because its life is the folder's life. Dropping
    // the result would remove the script and anything the run writes beside it.
    TempDir dir("script");
    WriteText(dir + "/s.keys", script);
    o.keysFile = dir + "/s.keys";
    StartForTests(o);
    return dir;
}

// Polls until the script ends the run; returns the keys read on the way.
std::vector<std::string> PollUntilEnd(int& status) {
    std::vector<std::string> keys;
    // The status stays -1 if no exit comes. Each poll takes a millisecond of virtual time, so the
    // loop gives up after about 10000 virtual seconds instead of running for ever.
    status = -1;
    try {
        for (int i = 0; i < 10000000; ++i) {
            std::string k = InKey();
            if (!k.empty()) keys.push_back(k);
        }
    } catch (const ProgramExit& e) {
        status = e.status;
    }
    return keys;
}

TEST(VirtualClock, PollsAndClockReadsAdvanceOneMillisecond) {
    StartForTests();
    EXPECT_EQ(ElapsedSeconds(), 0);
    for (int i = 0; i < 10; ++i) InKey();
    EXPECT_NEAR(ElapsedSeconds(), 0.010, 1e-9);
    Timer();
    EXPECT_NEAR(ElapsedSeconds(), 0.011, 1e-9);
    Sleep(0.04);
    EXPECT_NEAR(ElapsedSeconds(), 0.051, 1e-9);
    Sleep(-1);
    EXPECT_NEAR(ElapsedSeconds(), 0.051, 1e-9);
}

// The timer is rounded down to whole ticks, 18.2 to the second, after its own millisecond has been
// added. Past midnight it starts again: 86399.9 + 0.5 + 0.001 leaves 0.401, which is 7.3 ticks, so
// 7 / 18.2 comes back. After 0.051 seconds not even one tick is full and the result is 0.
TEST(VirtualClock, TimerHasThePcTimerResolutionAndWrapsAtMidnight) {
    struct Case {
        double start;
        double sleep;
        double expected;
    } cases[] = {
        {43200, 0, std::floor(43200.001 * 18.2) / 18.2},
        {43200, 1, std::floor(43201.001 * 18.2) / 18.2},
        {86399.9, 0.5, std::floor(0.401 * 18.2) / 18.2},
        {0, 0.05, 0},  // under one tick
    };
    for (const Case& c : cases) {
        Options o;
        o.clockStart = c.start;
        StartForTests(o);
        Sleep(c.sleep);
        EXPECT_FLOAT_EQ(Timer(), static_cast<float>(c.expected)) << c.start << " " << c.sleep;
    }
}

// A thousand reads pass one second, or 18.2 ticks, so the value changes about 18 times; one more
// or less is allowed for where the ticks fall.
TEST(VirtualClock, TimerStepsOnlyEveryTick) {
    StartForTests();
    float first = Timer();
    int changes = 0;
    float last = first;
    for (int i = 0; i < 1000; ++i) {  // one second of clock reads
        float t = Timer();
        if (t != last) ++changes;
        last = t;
    }
    EXPECT_GE(changes, 17);
    EXPECT_LE(changes, 19);
}

// Without a script nothing can end the wait for a key, so the idle limit does, with the same
// status 3 that a finished script gives.
TEST(VirtualClock, NoScriptEndsAfterTheIdleLimit) {
    Options o;
    o.idleLimitSeconds = 2;
    StartForTests(o);
    int status;
    PollUntilEnd(status);
    EXPECT_EQ(status, 3);
    EXPECT_NEAR(ElapsedSeconds(), 2.0, 0.002);
}

// Named keys, control keys, single characters and typed text arrive in the order of the script.
// Names of control keys work in either case, and a comment may follow the keys on a line.
TEST(InputScript, KeysAreBufferedInOrderAndTheEndGivesStatus3) {
    const TempDir dir = StartWithScript(
        "# a comment\n"
        "key Up Down Left Right Home End PgUp PgDn Ins Del\n"
        "key Esc Enter Backspace Tab ShiftTab Space F1 F10 F11 F12\n"
        "key Ctrl+A ctrl+z a ? # trailing comment\n"
        "type Hi there\n"
        "wait 1\n");  // the run ends with the last line: give the keys time to be read
    int status;
    std::vector<std::string> keys = PollUntilEnd(status);
    EXPECT_EQ(status, 3);
    // Keys without a character of their own come as a zero character followed by a code. F11 and
    // F12 have the codes 133 and 134, which don't follow on from F10's 68.
    auto ext = [](int code) { return std::string{'\0', static_cast<char>(code)}; };
    std::vector<std::string> expected = {
        ext(72), ext(80), ext(75),  ext(77),  ext(71), ext(79), ext(73), ext(81),
        ext(82), ext(83), "\x1b",   "\r",     "\b",    "\t",    ext(15), " ",
        ext(59), ext(68), ext(133), ext(134), "\x01",  "\x1a",  "a",     "?",
        "H",     "i",     " ",      "t",      "h",     "e",     "r",     "e"};
    EXPECT_EQ(keys, expected);
}

// Nothing is read for half a second, so all 100 typed characters have to wait in the buffer. It
// may drop some of them, but not below 64. The last wait keeps the run alive while the rest are
// read.
TEST(InputScript, BufferHoldsAtLeast64Keys) {
    const TempDir dir = StartWithScript("type " + std::string(100, 'x') + "\nwait 1\n");
    Sleep(0.5);  // the script has run its first line; nothing read yet
    int status;
    std::vector<std::string> keys = PollUntilEnd(status);
    EXPECT_GE(keys.size(), 64u);
    EXPECT_EQ(status, 3);
}

TEST(InputScript, WaitLetsTimePassBeforeTheNextLine) {
    const TempDir dir = StartWithScript("wait 0.5\nkey a\nwait 0.25\n");
    std::vector<double> at;
    int status = -1;
    try {
        for (;;)
            if (!InKey().empty()) at.push_back(ElapsedSeconds());
    } catch (const ProgramExit& e) {
        status = e.status;
    }
    ASSERT_EQ(at.size(), 1u);
    // The key is due at 0.5 and the polls fall on whole milliseconds, so it may be seen one poll
    // later. The second wait then brings the end to about 0.75.
    EXPECT_NEAR(at[0], 0.501, 0.0015);
    EXPECT_NEAR(ElapsedSeconds(), 0.751, 0.003);  // a trailing wait lets its time pass
    EXPECT_EQ(status, 3);
}

// A .txt shot holds the 25 text rows and a .png shot the picture. The three bad lines between the
// shots are reported and passed over, while quit ends the run before the last shot.
TEST(InputScript, ShotsQuitAndUnknownLines) {
    const TempDir dir("shots");
    WriteText(dir + "/s.keys", "shot " + dir + "/a.txt\nfrobnicate\nkey NoSuchKey\nwait x\nshot " +
                                   dir + "/b.png\nquit\nshot " + dir + "/never.txt\n");
    Options o;
    o.keysFile = dir + "/s.keys";
    StartForTests(o);
    // The text is printed after the start and still shows in the first shot, so the script's first
    // line has to wait until the program polls.
    PrintText("Hello");
    int status;
    testing::internal::CaptureStderr();
    PollUntilEnd(status);
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 3);
    EXPECT_TRUE(FileExistsAt(dir + "/b.png"));
    EXPECT_FALSE(FileExistsAt(dir + "/never.txt"));
    std::vector<std::string> rows = ReadLines(dir + "/a.txt");
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[0], "Hello");
    EXPECT_NE(errors.find("line 2"), std::string::npos);
    EXPECT_NE(errors.find("NoSuchKey"), std::string::npos);
    EXPECT_NE(errors.find("line 4"), std::string::npos);
}

// A long sleep must not carry the clock past a script line that is due. The 100 seconds are cut
// off at second 1, where quit throws out of Sleep itself.
TEST(InputScript, WaitingProgramStopsAtTheScriptsDeadlines) {
    const TempDir dir = StartWithScript("wait 1\nquit\n");
    try {
        Sleep(100);
        FAIL() << "the script should have ended the run";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.status, 3);
    }
    EXPECT_NEAR(ElapsedSeconds(), 1.0, 0.002);
}

// A script that can't be opened is told at the start by its file name, and the start still
// returns.
TEST(InputScript, MissingScriptIsReported) {
    Options o;
    o.keysFile = "/nonexistent/folder/s.keys";
    testing::internal::CaptureStderr();
    StartForTests(o);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("s.keys"), std::string::npos);
}

// The same seed repeats the whole sequence, and another seed gives a different first number.
// Results lie from 0 up to but not including 1.
TEST(Random, SameSeedSameSequenceWithinRange) {
    StartForTests();
    Randomize(42);
    std::vector<float> a;
    for (int i = 0; i < 1000; ++i) {
        a.push_back(Rnd());
        EXPECT_GE(a.back(), 0.0f);
        EXPECT_LT(a.back(), 1.0f);
    }
    Randomize(42);
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(Rnd(), a[i]);
    Randomize(43);
    EXPECT_NE(Rnd(), a[0]);
}

// With the seed option set, each call of Randomize starts the option's sequence again, whatever
// its argument, which makes even a program seeded from the timer repeatable.
TEST(Random, SeedOptionReplacesEverySeed) {
    Options o;
    o.haveSeed = true;
    o.seed = 7;
    StartForTests(o);
    Randomize(Timer());
    float first = Rnd();
    Randomize(12345);
    EXPECT_EQ(Rnd(), first);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// What is wrong with a line is told when the line is reached, each fault in
// the order it stands on the line; whatever else the line holds still runs.
TEST(InputScriptLines, EachFaultIsToldWhenItsLineIsReachedAndTheRestRuns) {
    const TempDir dir = StartWithScript(
        "KEY a Nope b\n"
        "Wait\n"
        "wait 1 2\n"
        "wait -1\n"
        "wait 2x\n"
        "wait 1e999\n"
        "wait 0002\n"
        "FrobNicate now\n"
        "key\n"
        "shot\n"
        "shot # only a comment\n"
        "shot picture.bmp\n"
        "Type c\n"
        "key Ctrl+Q Bad1 Bad2 d\n"
        "wait 0.5\n");
    testing::internal::CaptureStderr();
    int status;
    const std::vector<std::string> keys = PollUntilEnd(status);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "script line 1: unknown key \"Nope\" (skipped)\n"
              "script line 2: wait needs a number of seconds (skipped)\n"
              "script line 3: wait needs a number of seconds (skipped)\n"
              "script line 4: wait needs a number of seconds (skipped)\n"
              "script line 5: wait needs a number of seconds (skipped)\n"
              "script line 6: wait needs a number of seconds (skipped)\n"
              "script line 8: unknown command \"frobnicate\" (skipped)\n"
              "script line 9: key needs key names (skipped)\n"
              "script line 10: shot needs a file name (skipped)\n"
              "script line 11: shot needs a file name (skipped)\n"
              "script line 12: a shot is a .png or a .txt file, not \"picture.bmp\" (skipped)\n"
              "script line 14: unknown key \"Bad1\" (skipped)\n"
              "script line 14: unknown key \"Bad2\" (skipped)\n");
    // Ctrl with a letter gives the letter's place in the alphabet, and Q is the 17th, or 0x11.
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "c", "\x11", "d"}));
    EXPECT_EQ(status, 3);
    EXPECT_NEAR(ElapsedSeconds(), 2.5, 0.01);  // the good wait, and the last one
}

// A script of many bad lines tells the first ten faults of each kind and
// counts the rest in one line at the end, kind by kind; the good lines among
// them still run, and a quit tells the count before it ends the run.
TEST(InputScriptLines, FaultsBeyondTenOfAKindAreCountedAtTheEnd) {
    struct Case {
        const char* name;
        std::string ending;  // the script's last lines
    };
    // The second ending puts a key after quit; z must not turn up among the keys read, and the
    // count must be told all the same.
    for (const Case& c : {Case{"the script's end", ""}, Case{"quit", "quit\nkey z\n"}}) {
        SCOPED_TRACE(c.name);
        std::string script, told;
        for (int line = 1; line <= 30; ++line) {
            // Of the 30 lines every third has a bad key name, which makes 10 of those and 20
            // unknown commands. Ten is exactly the limit, so the key faults are all told and need
            // no count, while 10 commands are left over.
            script += line % 3 == 0 ? "key x Nope\n" : "frob\n";
            if (line % 3 == 0 && line <= 30) {
                if (line / 3 <= 10)
                    told += "script line " + std::to_string(line) +
                            ": unknown key \"Nope\" (skipped)\n";
            } else if ((line - line / 3) <= 10) {
                told += "script line " + std::to_string(line) +
                        ": unknown command \"frob\" (skipped)\n";
            }
        }
        script += "wait 0.5\n" + c.ending;
        const TempDir dir = StartWithScript(script);
        testing::internal::CaptureStderr();
        int status;
        const std::vector<std::string> keys = PollUntilEnd(status);
        EXPECT_EQ(
            testing::internal::GetCapturedStderr(),
            told + "script: 10 more unknown commands (skipped; the first 10 of a kind are told)\n");
        EXPECT_EQ(keys, std::vector<std::string>(10, "x"));
        EXPECT_EQ(status, 3);
    }
}

// The blank after "a b" belongs to the typed text, while the carriage return of the line ending
// doesn't. The one carriage return in the result comes from the Enter key. In a shot's file name
// inner blanks stay, and the comment goes together with the blank before it.
TEST(InputScriptLines, TypeKeepsTrailingBlanksAndCrLfAndBomAreIgnored) {
    const TempDir dir("lines");
    WriteText(dir + "/s.keys", "\xEF\xBB\xBFtype a b \r\nkey Enter\r\nshot " + dir +
                                   "/my shot.txt # with a blank\r\nwait 1\r\n");
    Options o;
    o.keysFile = dir + "/s.keys";
    StartForTests(o);
    testing::internal::CaptureStderr();
    std::string typed;
    try {
        for (;;) typed += InKey();
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.status, 3);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(typed, "a b \r");
    EXPECT_TRUE(FileExistsAt(dir + "/my shot.txt"));
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

std::string Described(const PointerEvent& e) {
    // The words are picked by the number of the action, so they have to stand in the order of
    // PointerAction's values.
    static const char* const actions[] = {"move", "press", "release", "wheel"};
    std::string text = actions[static_cast<int>(e.action)];
    if (e.action == PointerAction::Press || e.action == PointerAction::Release)
        text += e.button == PointerButton::Left ? " left" : " right";
    if (e.action == PointerAction::Wheel) text += " " + std::to_string(e.notches);
    return text + " at " + std::to_string(e.x) + "," + std::to_string(e.y) + " after " +
           std::to_string(e.afterKeys);
}

// The pointer's lines become events at the pointer's place, kept inside the
// screen (the text mode's 640 x 400 picture), each knowing the keys before it.
TEST(InputScriptPointer, LinesBecomeEventsInTheirPlaceAmongTheKeys) {
    // A click makes two events, a press and a release, and buttons and wheel act where the pointer
    // last stood. The point (700, -5) is pulled back to (639, 0), but 99999 is refused as no pixel
    // at all and moves nothing. Events after the key line carry the count 1, those before it 0.
    const TempDir dir = StartWithScript(
        "pointer 10 20\n"
        "Click LEFT\n"
        "key a\n"
        "press right\n"
        "pointer 700 -5\n"
        "release right\n"
        "wheel -2\n"
        "pointer 1\n"
        "pointer 1 2 3\n"
        "click middle\n"
        "press\n"
        "wheel\n"
        "wheel 1.5\n"
        "pointer 99999 0\n"
        "wait 0.1\n");
    testing::internal::CaptureStderr();
    int status;
    EXPECT_EQ(PollUntilEnd(status), (std::vector<std::string>{"a"}));
    EXPECT_EQ(status, 3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "script line 8: pointer needs a pixel: X Y (skipped)\n"
              "script line 9: pointer needs a pixel: X Y (skipped)\n"
              "script line 10: unknown button \"middle\" (skipped)\n"
              "script line 11: press needs left or right (skipped)\n"
              "script line 12: wheel needs a number of notches (skipped)\n"
              "script line 13: wheel needs a number of notches (skipped)\n"
              "script line 14: pointer needs a pixel: X Y (skipped)\n");
    std::vector<std::string> events;
    // The events are collected after the run has ended, when the one key has been read, so all of
    // them are due. The loop stops at the first call that has none to give.
    for (PointerEvent e; TakePointerEvent(e, KeysRead());) events.push_back(Described(e));
    EXPECT_EQ(events, (std::vector<std::string>{
                          "move at 10,20 after 0", "press left at 10,20 after 0",
                          "release left at 10,20 after 0", "press right at 10,20 after 1",
                          "move at 639,0 after 1", "release right at 639,0 after 1",
                          "wheel -2 at 639,0 after 1"}));
}

// An event waits behind the keys that came before it.
TEST(InputScriptPointer, AnEventWaitsForTheKeysBeforeIt) {
    const TempDir dir = StartWithScript("key a\nclick left\nwait 1\n");
    // The loop polls until the key has been handed out, and from then on KeysRead gives 1.
    while (KeysRead() == 0 && InKey().empty()) {
    }
    // The key was read at once: the click is due now, not before.
    PointerEvent e;
    // The click was queued behind one key. Told that 0 keys have been read, the call holds it
    // back; told 1, it gives the press first.
    EXPECT_FALSE(TakePointerEvent(e, 0));
    EXPECT_TRUE(TakePointerEvent(e, KeysRead()));
    EXPECT_EQ(e.action, PointerAction::Press);
}

}  // namespace
}  // namespace platform
