// The title screen read back cell by cell (picture n has colour n), with
// name entry, saving the table and the keys that leave the title.
#include "library/settings/title_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "library/settings/settings.h"
#include "platform/keyboard/keyboard.h"
#include "platform/screen/screen.h"
#include "platform/text/text.h"
#include "settings/settings_fixture.h"
#include "support/test_support.h"

using namespace library;

namespace settings_test {
namespace {

using testing_support::ReadText;
using testing_support::WriteText;

const std::string Rubout(18, static_cast<char>(254));
const std::string Frame = "&&&&&&&&&&&&&&&&&&&&&&&&";

// The base of the title tests. Each prepares the shared table in LibraryStart(), queues keys and
// calls Title(), then reads the grid with CellRow(), the table in memory and TUMBIX.HSC. As with
// the start-up menus, -1 means the title returned so that the game can start and 3 that it waits
// for a key; 0 and 1 are exits of the program.
class TitleScreenTest : public SettingsTest {
   protected:
    void SetUp() override {
        SettingsTest::SetUp();
        // Tests that call Start() again for a second run set the glyphs again after it, before
        // they read cells.
        UseGlyphs(13, 8);  // 24 columns (0..23), rows 0..24: the game's grid
    }
    // Places count from 1, so entry i goes to place i + 1; four entries leave place 5 alone.
    // Scores are kept as text, which lets a test put in spaces around a number.
    void SetTable(const std::vector<std::pair<std::string, std::string>>& entries) {
        HighScoreTable& table = LibraryStart().table;
        for (size_t i = 0; i < entries.size(); ++i) {
            table.names[i + 1] = entries[i].first;
            table.scores[i + 1] = entries[i].second;
        }
    }
    int Title(int32_t score) {
        // The score goes in through a member because TitleScreen() takes it by reference and sets
        // it to 0 once it has been entered.
        score_ = score;
        return RunUntilIdle([&] { TitleScreen(score_, 38, glyphs_); });
    }
    int32_t score_ = 0;
};

TEST_F(TitleScreenTest, RowsStandCentredWithTheirPictures) {
    SetTable({{"AAA", "30"}, {"BBB", "20"}, {"CCC", "10"}, {"DDD", "5"}});
    ASSERT_EQ(Title(0), 3);  // waits for a key
    EXPECT_EQ(CellRow(0), "     TUMBIX VER 2.1");
    for (int row : {1, 2, 3, 4, 5, 6, 13, 14}) EXPECT_EQ(CellRow(row), "") << row;
    EXPECT_EQ(CellRow(7), "&&&&& HIGH SCORES &&&&&&");
    // Between the "& " and " &" of a row there are 20 columns for name, dots and score. With AAA
    // and 30 that leaves 20 - 3 - 2 - 2 spaces = 13 dots; the one-digit 5 below gets 14.
    EXPECT_EQ(CellRow(8), "& AAA ............. 30 &");
    EXPECT_EQ(CellRow(9), "& BBB ............. 20 &");
    EXPECT_EQ(CellRow(10), "& CCC ............. 10 &");
    EXPECT_EQ(CellRow(11), "& DDD .............. 5 &");
    EXPECT_EQ(CellRow(12), Frame);
}

TEST_F(TitleScreenTest, WiderGridCentresOnItsMiddleColumn) {
    UseGlyphs(8, 8);  // 39 columns, middle column 19
    SetTable({{"AAA", "30"}, {"BBB", "20"}, {"CCC", "10"}, {"DDD", "5"}});
    ASSERT_EQ(Title(0), 3);
    // A text starts at the middle column less half its length: 19 - 14 / 2 = 12 for this line and
    // 19 - 24 / 2 = 7 for the table. On the 24-column grid the middle is 12, which gives 5 and 0.
    EXPECT_EQ(CellRow(0), std::string(12, ' ') + "TUMBIX VER 2.1");
    EXPECT_EQ(CellRow(7), std::string(7, ' ') + "&&&&& HIGH SCORES &&&&&&");
    EXPECT_EQ(CellRow(12), std::string(7, ' ') + Frame);
}

TEST_F(TitleScreenTest, ResetTableShowsNoScoresAndNoDots) {
    SetTable({{Rubout, "0"}, {Rubout, "0"}, {Rubout, "0"}, {Rubout, "0"}});
    ASSERT_EQ(Title(0), 3);
    // The 18 characters, a space and the one-character score fill the 20 inner columns, so no room
    // is left for dots.
    for (int row = 8; row <= 11; ++row) EXPECT_EQ(CellRow(row), "& " + Rubout + "   &") << row;
    // The blank replaces the 0 in the table itself, not just on the screen, so a later save has to
    // turn it back into 0.
    EXPECT_EQ(LibraryStart().table.scores[1], " ");
}

TEST_F(TitleScreenTest, OtherKeyShowsHelpLineAndSecondKeyStarts) {
    SetTable({{"AAA", "30"}, {"BBB", "20"}, {"CCC", "10"}, {"DDD", "5"}});
    PushKeys({"x"});
    ASSERT_EQ(Title(0), 3);
    EXPECT_EQ(CellRow(13), "");
    EXPECT_EQ(CellRow(14), "      F1 FOR HELP");

    Start();
    UseGlyphs(13, 8);
    // The first key brings up the help line and the second starts the game. The third must still
    // be in the queue for the game, which InKey() checks at the end.
    PushKeys({"x", "y", "z"});
    ASSERT_EQ(Title(0), -1);
    EXPECT_EQ(CellRow(0), "");  // cleared for the game
    EXPECT_EQ(platform::InKey(), "z");
}

TEST_F(TitleScreenTest, NewScoreTakesItsPlaceAndTheNameIsSaved) {
    SetTable({{"ANN", "500"}, {"BEN", "300"}, {"CY", "300"}, {"DOT", "0"}});
    TypeKeys("zoe\r");
    // An equal score goes behind those already there: 300 passes neither BEN nor CY and takes
    // fourth place from DOT.
    ASSERT_EQ(Title(300), 3);  // the next key decides
    EXPECT_EQ(CellRow(8), "& ANN ............ 500 &");
    EXPECT_EQ(CellRow(10), "& CY ............. 300 &");
    EXPECT_EQ(CellRow(11), "& ZOE ............ 300 &");
    // After a name entry the help line is already up, so a single key is enough to start the game.
    EXPECT_EQ(CellRow(14), "      F1 FOR HELP");
    EXPECT_EQ(ReadText(Path("TUMBIX.HSC")),
              "ANN\r\n500\r\nBEN\r\n300\r\nCY\r\n300\r\nZOE\r\n300\r\n");
    const HighScoreTable& table = LibraryStart().table;
    // The entry pushed out stays in memory at place 5, but the file holds just the four places
    // shown.
    EXPECT_EQ(table.names[5], "DOT");
    EXPECT_EQ(table.scores[5], "0");
    // The score is cleared once entered, so showing the title again with the same variable does
    // not enter it twice.
    EXPECT_EQ(score_, 0);
}

TEST_F(TitleScreenTest, BestScoreMovesEveryoneDown) {
    SetTable({{"ANN", "500"}, {"BEN", "300"}, {"CY", "300"}, {"DOT", "0"}});
    TypeKeys("ab");
    ASSERT_EQ(Title(501), 3);  // still typing
    // The field is what the score leaves free: 20 - 1 space - 3 digits = 16 characters, here AB
    // and 14 underscores. Enter turns the unused part into a space and dots.
    EXPECT_EQ(CellRow(8), "& AB______________ 501 &");
    EXPECT_EQ(CellRow(9), "& ANN ............ 500 &");
    EXPECT_EQ(CellRow(11), "& CY ............. 300 &");

    Start();
    UseGlyphs(13, 8);
    SetTable({{"ANN", "500"}, {"BEN", "300"}, {"CY", "300"}, {"DOT", "0"}});
    TypeKeys("ab\rxy");
    ASSERT_EQ(Title(501), -1);
    EXPECT_EQ(score_, 0);
    EXPECT_EQ(ReadText(Path("TUMBIX.HSC")),
              "AB\r\n501\r\nANN\r\n500\r\nBEN\r\n300\r\nCY\r\n300\r\n");
}

// On a grid wider than the title's 24 columns the typing stays in its row.
TEST_F(TitleScreenTest, NameFieldFollowsTheCentredRowOnAWiderGrid) {
    UseGlyphs(8, 8);  // 39 columns: the table starts at column 7
    SetTable({{"ANN", "500"}, {"BEN", "300"}, {"CY", "300"}, {"DOT", "0"}});
    TypeKeys("ab");
    ASSERT_EQ(Title(501), 3);
    EXPECT_EQ(CellRow(8), std::string(7, ' ') + "& AB______________ 501 &");

    Start();
    UseGlyphs(8, 8);
    SetTable({{"ANN", "500"}, {"BEN", "300"}, {"CY", "300"}, {"DOT", "0"}});
    TypeKeys("ab\r");
    ASSERT_EQ(Title(501), 3);
    EXPECT_EQ(CellRow(8), std::string(7, ' ') + "& AB ............. 501 &");
}

// A title shown before shows the empty places' 0 as a blank; the next
// save still writes their 0.
TEST_F(TitleScreenTest, LaterTitlesStillSaveTheEmptyPlacesAsZero) {
    SetTable({{"ANN", "500"}, {"BEN", "300"}, {"CY", "0"}, {"DOT", "0"}});
    PushKeys({"x", "y"});
    ASSERT_EQ(Title(0), -1);
    // There is no Start() in between, so this run meets the table as the first title left it, with
    // blanks in place of the zeros of CY and DOT.
    TypeKeys("ed\r");
    ASSERT_EQ(Title(400), 3);
    EXPECT_EQ(CellRow(11), "& CY ...............   &");
    EXPECT_EQ(ReadText(Path("TUMBIX.HSC")), "ANN\r\n500\r\nED\r\n400\r\nBEN\r\n300\r\nCY\r\n0\r\n");
}

TEST_F(TitleScreenTest, ScoreOfZeroAgainstZerosDoesNotEnter) {
    SetTable({{"A", "0"}, {"B", "0"}, {"C", "0"}, {"D", "0"}});
    // If the zero had earned a place, the two keys would have gone into a name and the run would
    // wait with 3. A score must be higher than one in the table to enter, not equal to it.
    PushKeys({"q", "q"});
    ASSERT_EQ(Title(0), -1);
    EXPECT_FALSE(testing_support::FileExistsAt(Path("TUMBIX.HSC")));
}

TEST_F(TitleScreenTest, FourDigitScoreLeavesFifteenCharacters) {
    // Sixteen letters are typed, but a four-digit score leaves 20 - 1 - 4 = 15 columns, so the
    // last one is dropped.
    TypeKeys("abcdefghijklmnop\r");
    ASSERT_EQ(Title(1234), 3);
    EXPECT_EQ(CellRow(8), "& ABCDEFGHIJKLMNO 1234 &");
    EXPECT_EQ(LibraryStart().table.names[1], "ABCDEFGHIJKLMNO");
    // The table was never filled here. Its empty scores are written as empty lines, not as 0, and
    // the file still has its eight lines.
    EXPECT_EQ(testing_support::ReadLines(Path("TUMBIX.HSC")),
              (std::vector<std::string>{"ABCDEFGHIJKLMNO", "1234", "", "", "", "", "", ""}));
}

TEST_F(TitleScreenTest, SavedLinesAreTrimmed) {
    // The spaces do not disturb the comparison: 400 still goes below " 500 ". They are removed
    // when the lines are written.
    SetTable({{"ANN", " 500 "}, {"BEN", "300"}, {"CY", "0"}, {"DOT", "0"}});
    TypeKeys(" ed \r");
    ASSERT_EQ(Title(400), 3);
    EXPECT_EQ(ReadText(Path("TUMBIX.HSC")), "ANN\r\n500\r\nED\r\n400\r\nBEN\r\n300\r\nCY\r\n0\r\n");
}

// The label is also the name of the test, so it may contain just letters, digits and underscores
// and must be unique. Each string in keys is one key press; an extended key is two characters
// long.
struct NameCase {
    const char* label;
    std::vector<std::string> keys;
    int16_t numBlocks;
    std::string name;
};
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.label;
}

class NameEntryTest : public TitleScreenTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameEntryTest, TakesOnlyDrawableCharactersThatKeepTheFileWhole) {
    // The highest character code the name accepts. With 90, Z (90) is taken and [ (91) refused;
    // with 20 even A (65) is refused, but the space is still let in.
    LibrarySettings().NUMBLOCKS = GetParam().numBlocks;
    PushKeys(GetParam().keys);
    PushKeys({Enter, "x", "x"});
    ASSERT_EQ(Title(10), -1);
    EXPECT_EQ(LibraryStart().table.names[1], GetParam().name);
    // Four names and four scores. A line feed let into a name would split its line and shift each
    // entry after it.
    EXPECT_EQ(testing_support::ReadLines(Path("TUMBIX.HSC")).size(), 8u);
}

// The zero character and the key's code, the form in which an extended key arrives. The braces
// build it from two characters; a string literal would end at the zero.
const std::string F1{'\0', 59};
const std::string Bs = "\b";

// Codes 0, 10 and 26 are dropped even when the set has 255 characters, while Esc and Tab are kept
// as characters. Backspace on an empty name does nothing: Bs, a, b, Bs, c gives AC. The zero key
// is built by length, since a literal would make it an empty string.
INSTANTIATE_TEST_SUITE_P(
    Keys, NameEntryTest,
    ::testing::Values(NameCase{"capitals", {"a", "b", "Z"}, 255, "ABZ"},
                      NameCase{"backspace", {Bs, "a", "b", Bs, "c"}, 255, "AC"},
                      NameCase{"empty", {}, 255, ""},
                      NameCase{"lineFeed", {"a", "\n", "b"}, 255, "AB"},
                      NameCase{"ctrlZ", {"a", "\x1a", "b"}, 255, "AB"},
                      NameCase{"zero", {"a", std::string(1, '\0'), "b"}, 255, "AB"},
                      NameCase{"extended", {"a", F1, "b"}, 255, "AB"},
                      NameCase{"controlDrawable", {"a", "\x1b", "\t", "b"}, 255, "A\x1b\tB"},
                      NameCase{"beyondSet", {"Z", "[", "~", "\xe9"}, 90, "Z"},
                      NameCase{"spaceAlways", {"a", " ", "b"}, 20, " "},
                      NameCase{"highCode", {"\xe9"}, 255, "\xe9"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(TitleScreenTest, EmptyNameShowsTheDotLeaderFromTheStart) {
    SetTable({{"ANN", "500"}, {"BEN", "300"}, {"CY", "300"}, {"DOT", "0"}});
    PushKeys({Bs, Enter});
    ASSERT_EQ(Title(501), 3);
    // The name takes no columns but its space stays, so 20 - 3 - 2 = 15 dots follow.
    EXPECT_EQ(CellRow(8), "&  ............... 501 &");
}

TEST_F(TitleScreenTest, WriteProtectionKeepsTheOldFile) {
    WriteText(Path("TUMBIX.HSC"), "OLD\r\n9\r\n");
    ApplySettingCommand("WriteProtected YES");
    TypeKeys("new\rxx");
    ASSERT_EQ(Title(50), -1);
    EXPECT_EQ(ReadText(Path("TUMBIX.HSC")), "OLD\r\n9\r\n");
    // Protection stops the write, not the entry: the name is in the table in memory all the same.
    EXPECT_EQ(LibraryStart().table.names[1], "NEW");
}

// A high-score file that cannot be replaced: the message box is answered and
// the game goes on with the table in memory.
TEST_F(TitleScreenTest, FailedSaveShowsAMessageAndGoesOn) {
    // A folder of that name cannot be replaced by a file, so the save fails whoever runs the test.
    std::filesystem::create_directory(Path("TUMBIX.HSC"));
    TypeKeys("new\r");
    ASSERT_EQ(Title(50), 3);  // the box waits for OK
    std::string shown;
    for (const std::string& row : platform::TextScreenRows()) shown += row + "\n";
    EXPECT_NE(shown.find("TUMBIX.HSC"), std::string::npos) << shown;
    EXPECT_NE(shown.find("OK"), std::string::npos) << shown;

    Start();
    UseGlyphs(13, 8);
    TypeKeys("new\r\rx");  // the second Enter closes the message box
    ASSERT_EQ(Title(50), -1);
    EXPECT_EQ(LibraryStart().table.names[1], "NEW");
    EXPECT_EQ(score_, 0);
    // Each key had one use: the first Enter ended the name, the second closed the box and x
    // started the game.
    EXPECT_EQ(platform::InKey(), "");
    EXPECT_TRUE(std::filesystem::is_directory(Path("TUMBIX.HSC")));
}

TEST_F(TitleScreenTest, ReadOnlyFolderKeepsTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    WriteText(Path("TUMBIX.HSC"), "OLD\r\n9\r\n");
    // The folder loses its write permission, the file keeps its own. A save that wrote straight
    // into the existing file would therefore succeed and change the old text.
    std::filesystem::permissions(
        dir_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    TypeKeys("new\r\rx");
    // The status is kept and the permissions are restored before the check, because a failing
    // ASSERT leaves the test at once and the folder would stay read-only.
    int status = Title(50);
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
    ASSERT_EQ(status, -1);
    EXPECT_EQ(ReadText(Path("TUMBIX.HSC")), "OLD\r\n9\r\n");
    EXPECT_EQ(LibraryStart().table.names[1], "NEW");
}

// The same four entries the tests put into the table, so the file matches what this run holds in
// memory.
const std::string StartFile = "ANN\r\n500\r\nBEN\r\n300\r\nCY\r\n300\r\nDOT\r\n0\r\n";

// Closing the window (or SIGTERM, SIGINT) while a name is typed is the
// program's own way out: the name as far as it was typed is saved, then the
// program ends on the text screen.
TEST_F(TitleScreenTest, ClosingDuringNameEntrySavesTheNameSoFar) {
    const struct {
        const char* label;
        std::string typed;
        bool writeProtected;
        bool fileIsAFolder;  // the save fails
        int status;
        std::string file;
    } cases[] = {
        {"part of a name", "zo", false, false, 0,
         "ANN\r\n500\r\nBEN\r\n300\r\nCY\r\n300\r\nZO\r\n300\r\n"},
        {"nothing typed yet", "", false, false, 0,
         "ANN\r\n500\r\nBEN\r\n300\r\nCY\r\n300\r\n\r\n300\r\n"},
        {"a typing mistake undone", "zoq\b", false, false, 0,
         "ANN\r\n500\r\nBEN\r\n300\r\nCY\r\n300\r\nZO\r\n300\r\n"},
        {"write protection", "zo", true, false, 0, StartFile},
        {"a save that fails", "zo", false, true, 1, ""},
    };
    for (const auto& c : cases) {
        Start();
        UseGlyphs(13, 8);
        // remove_all() takes away a file or a folder and accepts that there is none, so a pass
        // does not depend on what the one before it left.
        std::filesystem::remove_all(Path("TUMBIX.HSC"));
        if (c.fileIsAFolder)
            std::filesystem::create_directory(Path("TUMBIX.HSC"));
        else
            WriteText(Path("TUMBIX.HSC"), StartFile);
        SetTable({{"ANN", "500"}, {"BEN", "300"}, {"CY", "300"}, {"DOT", "0"}});
        if (c.writeProtected) ApplySettingCommand("WriteProtected YES");
        TypeKeys(c.typed);
        // The request is made before the title runs, yet the keys queued ahead of it are still
        // read first, as the saved ZO shows.
        platform::RequestClose();
        EXPECT_EQ(Title(300), c.status) << c.label;
        // A failure is the last word, left on the screen.
        if (c.status == 0) {
            EXPECT_EQ(platform::ScreenMode(), 0) << c.label;
        }
        if (c.fileIsAFolder) {
            // The failed save must leave whatever stands under that name in place.
            EXPECT_TRUE(std::filesystem::is_directory(Path("TUMBIX.HSC"))) << c.label;
        } else {
            EXPECT_EQ(ReadText(Path("TUMBIX.HSC")), c.file) << c.label;
        }
    }
}

// Another game in the same folder may have saved since this one loaded the
// table: the entry goes among what the file holds now, and the screen goes on
// showing this run's own table.
TEST_F(TitleScreenTest, SavingAnEntryKeepsWhatOtherGamesSavedMeanwhile) {
    // The form a reset leaves, with spaces around the 0. The save trims what it reads from the
    // file as well, so the expected text has a bare 0.
    const std::string reset = Rubout + "\r\n 0 \r\n";
    const std::string ownTable = "ANN\r\n500\r\nZOE\r\n301\r\nBEN\r\n300\r\nCY\r\n300\r\n";
    const std::string better = "EVE\r\n900\r\nFAY\r\n800\r\nGUS\r\n700\r\nHAL\r\n600\r\n";
    // ZOE's 301 is placed by the file's scores: behind EVE and ANN it is third and CY drops out,
    // while below four better scores it is not saved at all. A file that is gone or has too few
    // lines gives nothing to merge with, so this run's own table is written whole.
    const struct {
        const char* label;
        std::optional<std::string> fileNow;  // nothing: the file is gone
        std::string saved;
    } cases[] = {
        {"nobody saved", StartFile, ownTable},
        {"a better entry saved meanwhile",
         "EVE\r\n900\r\nANN\r\n500\r\nBEN\r\n300\r\nCY\r\n300\r\n",
         "EVE\r\n900\r\nANN\r\n500\r\nZOE\r\n301\r\nBEN\r\n300\r\n"},
        {"better entries fill the table", better, better},
        {"the table was reset", reset + reset + reset + reset,
         "ZOE\r\n301\r\n" + Rubout + "\r\n0\r\n" + Rubout + "\r\n0\r\n" + Rubout + "\r\n0\r\n"},
        {"the file is gone", std::nullopt, ownTable},
        {"the file was cut short", "EVE\r\n900\r\nFAY\r\n", ownTable},
    };
    for (const auto& c : cases) {
        Start();
        UseGlyphs(13, 8);
        std::filesystem::remove_all(Path("TUMBIX.HSC"));
        if (c.fileNow) WriteText(Path("TUMBIX.HSC"), *c.fileNow);
        SetTable({{"ANN", "500"}, {"BEN", "300"}, {"CY", "300"}, {"DOT", "0"}});
        TypeKeys("zoe\r");
        ASSERT_EQ(Title(301), 3) << c.label;
        EXPECT_EQ(ReadText(Path("TUMBIX.HSC")), c.saved) << c.label;
        EXPECT_EQ(CellRow(8), "& ANN ............ 500 &") << c.label;
        // The row is the same in each case, even where better scores kept the entry out of the
        // file.
        EXPECT_EQ(CellRow(9), "& ZOE ............ 301 &") << c.label;
        EXPECT_EQ(CellRow(11), "& CY ............. 300 &") << c.label;
    }
}

TEST_F(TitleScreenTest, F1ShowsInstructionsThenTheTitleAgain) {
    WriteText(Path("TUMBIX.INS"), "HELP PAGE\r\n");
    SetTable({{"AAA", "30"}, {"BBB", "20"}, {"CCC", "10"}, {"DDD", "5"}});
    PushKeys({F1});
    PushFlushedKeys();
    ASSERT_EQ(Title(0), 3);  // on the instructions page
    // The nine characters start at 12 - 9 / 2 = 8 by whole-number division, as the title's lines
    // do.
    EXPECT_EQ(CellRow(0), "        HELP PAGE");

    Start();
    UseGlyphs(13, 8);
    WriteText(Path("TUMBIX.INS"), "HELP PAGE\r\n");
    SetTable({{"AAA", "30"}, {"BBB", "20"}, {"CCC", "10"}, {"DDD", "5"}});
    PushKeys({F1});
    PushFlushedKeys();
    PushKeys({"k"});
    ASSERT_EQ(Title(0), 3);  // back on the title, waiting
    EXPECT_EQ(CellRow(0), "     TUMBIX VER 2.1");
    EXPECT_EQ(CellRow(8), "& AAA ............. 30 &");
    // The title starts over without the help line, so it again takes two ordinary keys to begin
    // the game.
    EXPECT_EQ(CellRow(14), "");
}

TEST_F(TitleScreenTest, EscAsksExitToDos) {
    SetTable({{"AAA", "30"}, {"BBB", "20"}, {"CCC", "10"}, {"DDD", "5"}});
    PushKeys({"\x1b", "n"});
    ASSERT_EQ(Title(0), 3);  // answered no: the title again
    EXPECT_EQ(CellRow(0), "     TUMBIX VER 2.1");
    EXPECT_EQ(CellRow(14), "");

    Start();
    UseGlyphs(13, 8);
    PushKeys({"\x1b", "y"});
    // Yes ends the program with status 0 on the text screen; it does not return to the caller as
    // starting the game does.
    ASSERT_EQ(Title(0), 0);
    EXPECT_EQ(platform::ScreenMode(), 0);
}

TEST_F(TitleScreenTest, EscAfterHelpLineAsksToo) {
    // Esc keeps its meaning as the second key. If it counted as an ordinary one, the game would
    // start and the result would be -1.
    PushKeys({"x", "\x1b", "y"});
    ASSERT_EQ(Title(0), 0);
}

}  // namespace
}  // namespace settings_test
