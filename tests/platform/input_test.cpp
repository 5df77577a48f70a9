/*
 * Checks how typed replies become text and numbers, and what the screen shows meanwhile. Keys are
 * queued or scripted before a prompt is called, so the call finds its reply waiting; with no keys
 * left, the idle limit ends the run by throwing ProgramExit with status 3. Results are judged by
 * the value returned and by the character grid, cursor and pixels. Keyboard, screen and clock are
 * shared by all these calls, so tests that use them first start or reset the platform.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "library/screen/number_prompt.h"
#include "platform/backend.h"
#include "platform/core_state.h"
#include "platform/keyboard/keyboard.h"
#include "platform/numbers/numbers.h"
#include "platform/program/program.h"
#include "platform/screen/screen.h"
#include "platform/text/text.h"
#include "support/test_support.h"

namespace platform {
namespace {

// Queues one key per character, so "\r" and "\b" within the text act as Enter and Backspace. Keys
// made of a zero byte and a code need PushKey with the whole pair.
void Type(const std::string& text) {
    for (char c : text) PushKey(std::string(1, c));
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The range is checked after
// rounding, so 32767.4 is taken as 32767, 32767.5 becomes 32768 and is refused, and -32768.5 still
// fits as -32768.
TEST(NumberReply, Table) {
    struct Case {
        const char* reply;
        // No value means the reply is refused; a blank reply is not refused but counts as 0.
        std::optional<int16_t> value;
    } cases[] = {
        {"", 0},
        {"   ", 0},
        {"5", 5},
        {" 42 ", 42},
        {"-7", -7},
        {"+7", 7},
        {"32767", 32767},
        {"-32768", -32768},
        {"32768", {}},
        {"-32769", {}},
        {"99999999999", {}},
        {"2.5", 2},
        {"3.5", 4},
        {"2.51", 3},
        {"-2.5", -2},
        {"2.4999", 2},
        {".5", 0},
        {"1.", 1},
        {"32767.4", 32767},
        {"32767.5", {}},
        {"abc", {}},
        {"12x", {}},
        {"-", {}},
        {".", {}},
        {"1 2", {}},
        {"--1", {}},
        {"0.5000001", 1},
        {"-32768.5", -32768},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseNumberReply(c.reply), c.value) << '"' << c.reply << '"';
}

TEST(LineInput, PromptEchoBackspaceAndEnter) {
    StartForTests();
    Type("yex");
    PushKey("\b");
    Type("s");
    PushKey(std::string{'\0', 72});  // a cursor key is not text
    PushKey("\r");
    EXPECT_EQ(InputLine("(N) "), "yes");
    std::vector<std::string> rows = TextScreenRows();
    EXPECT_EQ(rows[0], "(N) ? yes");
    EXPECT_EQ(TextRow(), 2);
    EXPECT_EQ(TextColumn(), 1);
}

TEST(LineInput, BackspaceAcrossTheEndOfARow) {
    StartForTests();
    SetScreenMode(7);  // 40 columns: the prompt and 34 characters fill row 1
    // "Name? " takes 6 columns and the 34 letters the other 34, so "bc" lands on row 2. Three
    // backspaces remove c, b and the last a, the third stepping back onto row 1, where z then
    // fills column 40.
    Type(std::string(34, 'a') + "bc");
    PushKey("\b");
    PushKey("\b");
    PushKey("\b");
    Type("z\r");
    EXPECT_EQ(InputLine("Name"), std::string(33, 'a') + "z");
    std::vector<std::string> rows = TextScreenRows();
    EXPECT_EQ(rows[0], "Name? " + std::string(33, 'a') + "z");
    EXPECT_EQ(rows[1], "");
    // The reply fills row 1 exactly, and Enter must not add an empty row for that.
    EXPECT_EQ(TextRow(), 2);
}

TEST(LineInput, BackspaceOnAnEmptyReplyKeepsThePrompt) {
    StartForTests();
    PushKey("\b");
    PushKey("\b");
    Type("a\r");
    EXPECT_EQ(InputLine("Name"), "a");
    EXPECT_EQ(TextScreenRows()[0], "Name? a");
}

TEST(NumberInput, RedoFromStartUntilANumber) {
    StartForTests();
    // The first reply is no number and the second is above 32767. Each refusal prints its message
    // on a row of its own and asks again with the whole prompt.
    Type("abc\r40000\r12\r");
    EXPECT_EQ(InputNumber("MAX = 99 "), 12);
    std::vector<std::string> rows = TextScreenRows();
    EXPECT_EQ(rows[0], "MAX = 99 ? abc");
    EXPECT_EQ(rows[1], "Redo from start");
    EXPECT_EQ(rows[2], "MAX = 99 ? 40000");
    EXPECT_EQ(rows[3], "Redo from start");
    EXPECT_EQ(rows[4], "MAX = 99 ? 12");
}

// A number asked for over a picture: whatever was typed and refused, the
// picture and the character grid are as they were when the number is taken.
TEST(NumberOverScreen, TakesANumberInRangeAndLeavesTheScreenAsItWas) {
    // -32768 is a valid 16-bit number, so here it is the lower bound of -32767 that refuses it.
    // Where several replies are typed, only the last is within the bounds.
    const struct {
        const char* typed;
        int16_t lowest, highest;
        int16_t value;
    } cases[] = {
        {"5\r", -32767, 32767, 5},
        {"\r", -32767, 32767, 0},
        {"-32768\r-32767\r", -32767, 32767, -32767},
        {"32767\r", -32767, 32767, 32767},
        {"abc\r40000\r 7 \r", -32767, 32767, 7},
        {"0\r-1\r100\r99\r", 1, 99, 99},
        {"12\b\b3\r", 1, 99, 3},
    };
    StartForTests();
    for (const auto& c : cases) {
        for (int mode : {5, 1, 3}) {
            SetScreenMode(mode);
            // Neighbouring pixels get different values, 1 apart across and 3 apart down, modulo 7,
            // so a patch left wiped by the prompt would show in the comparison.
            for (int y = 0; y < ScreenHeight(); ++y)
                for (int x = 0; x < ScreenWidth(); ++x) SetPixel(x, y, (x + 3 * y) % 7);
            LocateText(1, 1);
            PrintTextNoBreak("status");
            LocateText(12, 4);
            PrintTextNoBreak("middle");
            LocateText(1, 1);
            // The copies are taken after the cursor is back at the top left and before any key is
            // queued, so they hold the state that the prompt has to restore.
            const std::vector<uint8_t> pixels = ScreenPixels();
            const std::vector<std::string> rows = TextScreenRows();
            Type(c.typed);
            EXPECT_EQ(library::InputNumberOverScreen("", c.lowest, c.highest), c.value) << c.typed;
            EXPECT_TRUE(ScreenPixels() == pixels) << "mode " << mode << ": " << c.typed;
            EXPECT_EQ(TextScreenRows(), rows) << "mode " << mode << ": " << c.typed;
            EXPECT_EQ(TextRow(), 1);
            EXPECT_EQ(TextColumn(), 1);
            EXPECT_EQ(InKey(), "") << "every key typed was taken";
        }
    }
}

// While replies are refused the screen shows the last refusal and the prompt,
// never a pile of them, and never scrolls.
TEST(NumberOverScreen, RefusedRepliesNeitherPileUpNorScroll) {
    const testing_support::TempDir dir("number-over-screen");
    std::string script;
    // Forty refusals are more than the 25 rows could hold, so a prompt that moved down each time
    // would have to scroll.
    for (int i = 0; i < 40; ++i) script += "type abc\nkey Enter\n";
    // The shot comes between typing 12 and pressing Enter, while the last refusal and the prompt
    // are still on the screen.
    script += "type 12\nwait 1\nshot " + dir + "/mid.txt\nkey Enter\n";
    testing_support::WriteText(dir + "/script.keys", script);
    Options o;
    o.keysFile = dir + "/script.keys";
    o.idleLimitSeconds = 5;  // time to read the last Enter
    // The script file has to be complete by now, since it is read when the run starts.
    StartForTests(o);
    SetScreenMode(7);
    LocateText(20, 1);
    PrintTextNoBreak("row twenty");
    LocateText(1, 1);
    // Zero lies outside 1 to 99, so it cannot pass for a reply.
    int16_t value = 0;
    try {
        value = library::InputNumberOverScreen("", 1, 99);
    } catch (const ProgramExit&) {
        ADD_FAILURE() << "the reply never came";
    }
    EXPECT_EQ(value, 12);
    const std::vector<std::string> mid = testing_support::ReadLines(dir + "/mid.txt");
    ASSERT_EQ(mid.size(), 25u);
    EXPECT_EQ(mid[0], "Redo from start");
    EXPECT_EQ(mid[1], "? 12");
    // Index 19 is row 20, where the text was put; the rows below the prompt are otherwise blank.
    for (int r = 2; r < 25; ++r) EXPECT_EQ(mid[r], r == 19 ? "row twenty" : "") << "row " << r + 1;
    const std::vector<std::string> after = TextScreenRows();
    EXPECT_EQ(after[0], "");
    EXPECT_EQ(after[19], "row twenty");
}

TEST(NumberOverScreen, OnTheLastRowTheRefusalGoesAboveThePrompt) {
    StartForTests();
    SetScreenMode(7);
    LocateText(1, 1);
    PrintTextNoBreak("top");
    // There is no row below 25 for the refusal, so it borrows row 24. Both rows, at indexes 23 and
    // 24, must be blank again afterwards.
    LocateText(25, 1);
    Type("x\rx\r4\r");
    EXPECT_EQ(library::InputNumberOverScreen("N", 1, 9), 4);
    const std::vector<std::string> rows = TextScreenRows();
    EXPECT_EQ(rows[0], "top") << "nothing scrolled";
    EXPECT_EQ(rows[23], "");
    EXPECT_EQ(rows[24], "");
}

TEST(NumberInput, EmptyReplyIsZero) {
    StartForTests();
    PushKey("\r");
    EXPECT_EQ(InputNumber("N"), 0);
}

TEST(NumberInput, WaitingForKeysEndsWhenTheScriptDoes) {
    Options o;
    // Nothing is queued, so the prompt can only end by the idle limit, kept to one second here.
    o.idleLimitSeconds = 1;
    StartForTests(o);
    try {
        InputNumber("N");
        FAIL();
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.status, 3);
    }
}

TEST(InKey, EmptyWhenNoKeyWaits) {
    StartForTests();
    EXPECT_EQ(InKey(), "");
    PushKey("a");
    // An empty string is dropped, so that an empty result from InKey can go on meaning that no key
    // waits.
    PushKey("");  // not a key
    EXPECT_EQ(InKey(), "a");
    EXPECT_EQ(InKey(), "");
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(KeyName, NamesAsScriptsWriteThem) {
    struct Case {
        // A std::string is needed because the cursor and function keys begin with a zero byte,
        // which would end a C string at once.
        std::string key;
        const char* name;
    } cases[] = {
        {"", "-"},
        {" ", "Space"},
        {"a", "a"},
        {"?", "?"},
        {"\r", "Enter"},
        {"\x1b", "Esc"},
        {"\x01", "Ctrl+A"},
        {"\x1a", "Ctrl+Z"},
        {std::string{'\0', 72}, "Up"},
        {std::string{'\0', 15}, "ShiftTab"},
        {std::string{'\0', static_cast<char>(134)}, "F12"},
    };
    // Codes 1 to 26 are named by letter, 1 as Ctrl+A and 26 as Ctrl+Z, but Enter, which is code
    // 13, keeps its own name.
    for (const Case& c : cases) EXPECT_EQ(KeyName(c.key), c.name);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(WithoutStart, WaitingForAKeyStillEnds) {
    ResetPlatformRecords();  // as a test that never started the platform finds it
    try {
        InputLine("x");
        ADD_FAILURE();
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.status, 3);
    }
    // With no options set the wait still has a limit, reached at 600 seconds on the platform's
    // clock.
    EXPECT_NEAR(ElapsedSeconds(), 600, 0.01);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(CloseAction, ClosingEndsTheProgramOnTheClearedTextScreen) {
    StartForTests();
    SetScreenMode(5);
    PrintText("playing");
    // The request by itself ends nothing; the next look at the keyboard carries it out, with
    // status 0 rather than the 3 of an idle run.
    RequestClose();
    try {
        InKey();
        ADD_FAILURE();
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.status, 0);
    }
    EXPECT_EQ(ScreenMode(), 0);
    EXPECT_EQ(TextScreenRows()[0], "");
}

TEST(CloseAction, ReportOnlySetsTheFlag) {
    StartForTests();
    // With this action InKey returns as usual, and acting on the flag is left to the caller.
    SetCloseAction(CloseAction::Report);
    EXPECT_FALSE(CloseRequested());
    RequestClose();
    EXPECT_EQ(InKey(), "");
    EXPECT_TRUE(CloseRequested());
}

}  // namespace
}  // namespace platform
