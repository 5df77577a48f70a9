/*
 * Applies setting commands given as text and checks the fields they change. The results are those
 * of taking the command word before the first blank and its value after the last one, with the
 * case of letters ignored. Flags change only on their own two words, while numeric settings take
 * whatever number the value begins with, or 0. Tests reset the settings and then plant a known
 * value in the field, because a command without effect shows only against such a value. The size
 * commands also depend on the screen mode, which has to be set before them.
 */
#include "library_fixture.h"

using namespace library;

namespace {

class SettingsTest : public LibraryTest {};

// A blank in front makes the command word empty, and a blank at the end makes the value empty, so
// both leave the flag alone. Two blanks in between do no harm. YES and NO do not work for
// TRANSLATIONTABLE, nor does ON for MOVEPUSHBUTTONS.
TEST_F(SettingsTest, FlagCommandsTakeTheirOwnWords) {
    const struct {
        const char* command;
        int16_t LibrarySettingsRecord::*field;
        int16_t before, after;
    } cases[] = {
        {"WriteProtected YES", &LibrarySettingsRecord::WRITEPROTECTED, 0, 1},
        {"writeprotected yes", &LibrarySettingsRecord::WRITEPROTECTED, 0, 1},
        {"WRITEPROTECTED NO", &LibrarySettingsRecord::WRITEPROTECTED, 1, 0},
        {"WriteProtected  YES", &LibrarySettingsRecord::WRITEPROTECTED, 0, 1},
        {"WriteProtected YES ", &LibrarySettingsRecord::WRITEPROTECTED, 0, 0},
        {" WriteProtected YES", &LibrarySettingsRecord::WRITEPROTECTED, 0, 0},
        {"WriteProtected MAYBE", &LibrarySettingsRecord::WRITEPROTECTED, 1, 1},
        {"WriteProtected", &LibrarySettingsRecord::WRITEPROTECTED, 1, 1},
        {"MovePushButtons Yes", &LibrarySettingsRecord::MOVEPUSHBUTTONS, 0, 1},
        {"MOVEPUSHBUTTONS ON", &LibrarySettingsRecord::MOVEPUSHBUTTONS, 0, 0},
        {"MOVEPUSHBUTTONS NO", &LibrarySettingsRecord::MOVEPUSHBUTTONS, 1, 0},
        {"TranslationTable on", &LibrarySettingsRecord::TRANSLATIONTABLE, 0, 1},
        {"TRANSLATIONTABLE YES", &LibrarySettingsRecord::TRANSLATIONTABLE, 0, 0},
        {"TRANSLATIONTABLE OFF", &LibrarySettingsRecord::TRANSLATIONTABLE, 1, 0},
        {"WRITEPROTECT YES", &LibrarySettingsRecord::WRITEPROTECTED, 0, 0},
        {"", &LibrarySettingsRecord::WRITEPROTECTED, 0, 0},
    };
    for (const auto& c : cases) {
        ResetLibrarySettings();
        // The member selection c.field binds tighter than .*, so this reaches the field that the
        // case names.
        LibrarySettings().*c.field = c.before;
        ApplySettingCommand(c.command);
        EXPECT_EQ(LibrarySettings().*c.field, c.after) << "[" << c.command << "]";
    }
}

TEST_F(SettingsTest, IsWriteProtectedFollowsTheCommands) {
    ApplySettingCommand("WriteProtected YES");
    EXPECT_EQ(IsWriteProtected(), 1);
    ApplySettingCommand("WriteProtected NO");
    EXPECT_EQ(IsWriteProtected(), 0);
}

// Halves go to the even neighbour: 6.5 gives 6, 7.5 gives 8 and -2.5 gives -2. The result is held
// to -32768 to 32767 instead of wrapping. Without a value the command word itself is read as the
// number, which yields 0.
TEST_F(SettingsTest, NumbersAreReadRoundedAndHeldToSixteenBits) {
    const struct {
        const char* command;
        int16_t LibrarySettingsRecord::*field;
        int16_t expected;
    } cases[] = {
        {"NUMBLOCKS 12 40", &LibrarySettingsRecord::NUMBLOCKS, 40},
        {"SKIPSIZE", &LibrarySettingsRecord::SKIPSIZE, 0},
        {"SkipSize 27", &LibrarySettingsRecord::SKIPSIZE, 27},
        {"SKIPSIZE 7.5", &LibrarySettingsRecord::SKIPSIZE, 8},
        {"SKIPSIZE 6.5", &LibrarySettingsRecord::SKIPSIZE, 6},
        {"SKIPSIZE 6.51", &LibrarySettingsRecord::SKIPSIZE, 7},
        {"SKIPSIZE -2.5", &LibrarySettingsRecord::SKIPSIZE, -2},
        {"SKIPSIZE +12", &LibrarySettingsRecord::SKIPSIZE, 12},
        {"SKIPSIZE .5", &LibrarySettingsRecord::SKIPSIZE, 0},
        {"SKIPSIZE 1.5", &LibrarySettingsRecord::SKIPSIZE, 2},
        {"SKIPSIZE 5.", &LibrarySettingsRecord::SKIPSIZE, 5},
        {"SKIPSIZE -0.4", &LibrarySettingsRecord::SKIPSIZE, 0},
        {"SKIPSIZE 0.5", &LibrarySettingsRecord::SKIPSIZE, 0},
        {"SKIPSIZE -7.5", &LibrarySettingsRecord::SKIPSIZE, -8},
        {"SKIPSIZE +-3", &LibrarySettingsRecord::SKIPSIZE, 0},
        {"SKIPSIZE 12ABC", &LibrarySettingsRecord::SKIPSIZE, 12},
        {"SKIPSIZE 3.7.2", &LibrarySettingsRecord::SKIPSIZE, 4},
        {"SKIPSIZE X12", &LibrarySettingsRecord::SKIPSIZE, 0},
        {"SKIPSIZE -", &LibrarySettingsRecord::SKIPSIZE, 0},
        {"SKIPSIZE 1E3", &LibrarySettingsRecord::SKIPSIZE, 1},
        {"DLGBORDER 3", &LibrarySettingsRecord::DLGBORDER, 3},
        {"DLGBORDER -4", &LibrarySettingsRecord::DLGBORDER, -4},
        {"NUMBLOCKS 32767", &LibrarySettingsRecord::NUMBLOCKS, 32767},
        {"NUMBLOCKS 32768", &LibrarySettingsRecord::NUMBLOCKS, 32767},
        {"NUMBLOCKS 99999999999999999999", &LibrarySettingsRecord::NUMBLOCKS, 32767},
        {"NUMBLOCKS -32768", &LibrarySettingsRecord::NUMBLOCKS, -32768},
        {"NUMBLOCKS -40000", &LibrarySettingsRecord::NUMBLOCKS, -32768},
        {"NUMBLOCKS 32767.4", &LibrarySettingsRecord::NUMBLOCKS, 32767},
    };
    for (const auto& c : cases) {
        ResetLibrarySettings();
        // No case expects 99, so a command that is skipped fails the test.
        LibrarySettings().*c.field = 99;
        ApplySettingCommand(c.command);
        EXPECT_EQ(LibrarySettings().*c.field, c.expected) << "[" << c.command << "]";
    }
    // 400 nines are beyond the range of double, so the limit has to hold for infinity too, before
    // any conversion to an integer.
    std::string huge = "NUMBLOCKS " + std::string(400, '9');
    ApplySettingCommand(huge);
    EXPECT_EQ(LibrarySettings().NUMBLOCKS, 32767);
    // Far below the smallest double, so it reads as 0; the 32767 left by the command before makes
    // that visible.
    ApplySettingCommand("NUMBLOCKS 0." + std::string(400, '0') + "1");
    EXPECT_EQ(LibrarySettings().NUMBLOCKS, 0);
}

// The 320 pixels of mode 5 hold 45 whole cells of 7, and -7 gives -45 because the quotient is cut
// toward zero. A size of 400 leaves no cell at all. Size 0, also the result of "ABC", is stored
// but leaves the count as it was, since there is nothing to divide by.
TEST_F(SettingsTest, SizesRefreshTheirCellCountOnly) {
    const struct {
        int16_t mode;
        const char* command;
        int16_t xSize, ySize, cellsAcross, cellsDown;
    } cases[] = {
        {5, "XSIZE 7", 7, 0, 45, 11},    {5, "YSIZE 8", 0, 8, 11, 24},
        {3, "XSIZE 7", 7, 0, 91, 11},    {5, "XSIZE 0", 0, 0, 11, 11},
        {5, "YSIZE ABC", 0, 0, 11, 11},  {5, "XSIZE -7", -7, 0, -45, 11},
        {5, "XSIZE 400", 400, 0, 0, 11}, {0, "XSIZE 8", 8, 0, 10, 11},
    };
    for (const auto& c : cases) {
        ResetLibrarySettings();
        SetMode(c.mode);
        // No case computes 11, so a count still at 11 was not refreshed.
        LibrarySettings().CellsAcross = 11;
        LibrarySettings().CellsDown = 11;
        ApplySettingCommand(c.command);
        const LibrarySettingsRecord& s = LibrarySettings();
        EXPECT_EQ(s.XSIZE, c.xSize) << c.command;
        EXPECT_EQ(s.YSIZE, c.ySize) << c.command;
        EXPECT_EQ(s.CellsAcross, c.cellsAcross) << c.command << " in mode " << c.mode;
        EXPECT_EQ(s.CellsDown, c.cellsDown) << c.command << " in mode " << c.mode;
    }
}

// With no mode set there is no screen to divide, and both counts come out as 0.
TEST_F(SettingsTest, SizesBeforeAnyModeGiveEmptyGrid) {
    ApplySettingCommand("XSIZE 7");
    ApplySettingCommand("YSIZE 7");
    EXPECT_EQ(LibrarySettings().CellsAcross, 0);
    EXPECT_EQ(LibrarySettings().CellsDown, 0);
}

TEST_F(SettingsTest, TranslationTableStartsEmpty) {
    TranslationTable()[65] = 3;
    ResetLibrarySettings();
    for (int16_t entry : TranslationTable()) EXPECT_EQ(entry, 0);
}

// Keys without a character of their own are two characters long, a zero and a code. The braces
// build such a text from single characters, since a plain literal would end at its zero. F11 and
// F12 are written as character literals because 133 and 134 do not fit a signed char and the
// braces would reject them as numbers.
TEST(KeyConstants, AreTheKeyReadTexts) {
    const struct {
        const std::string& key;
        std::string expected;
    } cases[] = {
        {KeyPgUp, std::string{'\0', 73}},
        {KeyEsc, "\x1b"},
        {KeyBackspace, "\b"},
        {KeyTab, "\t"},
        {KeyShiftTab, std::string{'\0', 15}},
        {KeyF1, std::string{'\0', 59}},
        {KeyF10, std::string{'\0', 68}},
        {KeyF11, std::string{'\0', '\x85'}},
        {KeyF12, std::string{'\0', '\x86'}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.key, c.expected);
}

}  // namespace
