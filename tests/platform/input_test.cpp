#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/core_state.h"
#include "platform/number_reply.h"
#include "platform/platform.h"

namespace platform {
namespace {

void Type(const std::string& text) {
    for (char c : text) PushKey(std::string(1, c));
}

TEST(NumberReply, Table) {
    struct Case {
        const char* reply;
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
    Type(std::string(34, 'a') + "bc");
    PushKey("\b");
    PushKey("\b");
    PushKey("\b");
    Type("z\r");
    EXPECT_EQ(InputLine("Name"), std::string(33, 'a') + "z");
    std::vector<std::string> rows = TextScreenRows();
    EXPECT_EQ(rows[0], "Name? " + std::string(33, 'a') + "z");
    EXPECT_EQ(rows[1], "");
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
    Type("abc\r40000\r12\r");
    EXPECT_EQ(InputNumber("MAX = 99 "), 12);
    std::vector<std::string> rows = TextScreenRows();
    EXPECT_EQ(rows[0], "MAX = 99 ? abc");
    EXPECT_EQ(rows[1], "Redo from start");
    EXPECT_EQ(rows[2], "MAX = 99 ? 40000");
    EXPECT_EQ(rows[3], "Redo from start");
    EXPECT_EQ(rows[4], "MAX = 99 ? 12");
}

TEST(NumberInput, EmptyReplyIsZero) {
    StartForTests();
    PushKey("\r");
    EXPECT_EQ(InputNumber("N"), 0);
}

TEST(NumberInput, WaitingForKeysEndsWhenTheScriptDoes) {
    Options o;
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
    SetCloseAction(CloseAction::Report);
    EXPECT_FALSE(CloseRequested());
    RequestClose();
    EXPECT_EQ(InKey(), "");
    EXPECT_TRUE(CloseRequested());
}

}  // namespace
}  // namespace platform
