// The configuration file and the start-up menus, driven in-process with
// queued keys and checked on the text screen and on disk.
#include "library/settings/startup_options.h"

#include <gtest/gtest.h>

#include "library/settings/settings.h"
#include "platform/text/text.h"
#include "settings/settings_fixture.h"
#include "support/test_support.h"

using namespace library;

namespace settings_test {
namespace {

using testing_support::ReadText;
using testing_support::WriteText;
using Rows = std::vector<std::string>;

// The exact bytes a reset leaves on disk: four entries, each 18 characters of code 254, then a 0
// with a space on either side. One entry is 18 + 2 + 3 + 2 = 25 bytes, the table 100. The spaces
// matter because the tests compare the whole text; the title screen's own save writes the same
// entry with a bare 0.
const std::string ResetTable = [] {
    std::string entry = std::string(18, static_cast<char>(254)) + "\r\n 0 \r\n";
    return entry + entry + entry + entry;
}();
const std::string PlayedTable = "AAA\r\n30\r\nBBB\r\n20\r\nCCC\r\n10\r\nDDD\r\n5\r\n";

// The base of the tests for the start-up routine. A test prepares files, arguments and keys, calls
// Choose(), and then reads the results from mode_ and sound_, the screen and the folder. A status
// of -1 means the routine returned to its caller, 3 that it ran out of keys and still waits at a
// question, 1 that it stopped with an error.
class StartupOptionsTest : public SettingsTest {
   protected:
    // Runs the routine with the caller's values; returns the exit status as
    // RunUntilIdle does.
    int Choose(int16_t mode = 0, int16_t sound = 0, int16_t offerSoundBlaster = 0) {
        // Both members are set afresh from the arguments, so a second Choose() in one test does
        // not start from the answers of the first.
        mode_ = mode;
        sound_ = sound;
        // The members go in by reference and come back with the choice. The last parameter keeps
        // its default here, with which the high-score reset question is asked; a test that wants
        // it off has to call the routine itself.
        return RunUntilIdle(
            [&] { ChooseStartupOptions("TUMBIX", mode_, sound_, offerSoundBlaster); });
    }
    Rows Screen() const {
        // Only blank rows at the bottom are dropped. Those between the lines stay, so the expected
        // lists carry "" for them, and a blank screen gives an empty list. The emptiness test must
        // come first, since back() on an empty vector is undefined.
        Rows rows = platform::TextScreenRows();
        while (!rows.empty() && rows.back().empty()) rows.pop_back();
        return rows;
    }
    int16_t mode_ = 0;
    int16_t sound_ = 0;
};

TEST_F(StartupOptionsTest, NoFileShowsBothMenusWithLineOneAsDefault) {
    ASSERT_EQ(Choose(), 3);  // waits for the graphics answer
    EXPECT_EQ(Screen(), (Rows{"Select graphics mode:", "", " 1 . CGA (DEFAULT)", " 2 . EGA",
                              " 3 . VGA", "", "?"}));
    Start();
    // A single Enter takes the graphics default and leaves no key for the sound menu, so the run
    // stops there. The rows that follow hold the sound menu alone, which also shows that the first
    // menu was cleared.
    PushKeys({Enter});
    ASSERT_EQ(Choose(), 3);  // waits for the sound answer
    EXPECT_EQ(Screen(),
              (Rows{"Select sound:", "", " 1 . NONE (DEFAULT)", " 2 . SPEAKER", "", "?"}));
    // The graphics answer alone writes nothing; the file appears once both questions are answered.
    EXPECT_FALSE(testing_support::FileExistsAt(Path("TUMBIX.CFG")));
}

TEST_F(StartupOptionsTest, NoFileEnterTwiceChoosesCgaWithoutSound) {
    PushKeys({Enter, Enter});
    // 9 is the result of no menu line, so the 1 and the 0 below must come from the answers. A
    // routine that left the sound untouched for NONE would return 9.
    ASSERT_EQ(Choose(9, 9), -1);
    EXPECT_EQ(mode_, 1);
    EXPECT_EQ(sound_, 0);
    EXPECT_EQ(ReadText(Path("TUMBIX.CFG")), "CGA NONE\r\n");
}

// One configuration line with the caller's values before and after. In the results CGA is 1, EGA 7
// and VGA 5; NONE is 0, SPEAKER 1 and SOUND BLASTER 2. The line is given without its CR LF, which
// the test adds.
struct SilentCase {
    const char* line;
    int16_t modeIn, soundIn;
    int16_t modeOut, soundOut;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. The incoming mode is printed because two cases share the line "vga speaker" and differ in
// it, 7 against 0.
void PrintTo(const SilentCase& c, std::ostream* os) {
    *os << '"' << c.line << "\" after mode " << c.modeIn;
}

class SilentConfigurationTest : public StartupOptionsTest,
                                public ::testing::WithParamInterface<SilentCase> {};

TEST_P(SilentConfigurationTest, FileWithoutArgumentsIsUsedSilently) {
    const SilentCase& c = GetParam();
    WriteText(Path("TUMBIX.CFG"), std::string(c.line) + "\r\n");
    ASSERT_EQ(Choose(c.modeIn, c.soundIn), -1);
    EXPECT_EQ(mode_, c.modeOut);
    EXPECT_EQ(sound_, c.soundOut);
    EXPECT_TRUE(Screen().empty());
    // The silent path does not put the line in order either: "SPEAKER EGA" stays as it is, though
    // the menus would write "EGA SPEAKER".
    EXPECT_EQ(ReadText(Path("TUMBIX.CFG")), std::string(c.line) + "\r\n");
}

// With no mode word the caller's 7 is kept, while 0 and -3 both become 5. With no sound word the
// caller's value comes back as it was, even a 4 that no menu offers.
INSTANTIATE_TEST_SUITE_P(
    Lines, SilentConfigurationTest,
    ::testing::Values(SilentCase{"VGA SPEAKER", 0, 0, 5, 1},  // the usual file
                      SilentCase{"SPEAKER EGA", 0, 0, 7, 1},  // order does not matter
                      SilentCase{"VGA SOUND BLASTER", 0, 0, 5, 2},
                      SilentCase{"EGA VGA CGA SPEAKER NONE", 0, 1, 1, 0},  // CGA and NONE first
                      SilentCase{"vga speaker", 7, 1, 7, 1},  // small letters: caller's values
                      SilentCase{"vga speaker", 0, 1, 5, 1},  // no mode named: VGA all the same
                      SilentCase{"MONO", -3, 4, 5, 4}));

TEST_F(StartupOptionsTest, ArgumentBringsBackMenusWithTheFileAsDefaults) {
    WriteText(Path("TUMBIX.CFG"), "VGA SPEAKER\r\n");
    Start({"again"});
    ASSERT_EQ(Choose(), 3);
    EXPECT_EQ(Screen(), (Rows{"Select graphics mode:", "", " 1 . CGA", " 2 . EGA",
                              " 3 . VGA (DEFAULT)", "", "?"}));
    // The first run stopped before any answer, so the file still says VGA SPEAKER and supplies the
    // defaults once more.
    Start({"again"});
    PushKeys({Enter});
    ASSERT_EQ(Choose(), 3);
    EXPECT_EQ(Screen(),
              (Rows{"Select sound:", "", " 1 . NONE", " 2 . SPEAKER (DEFAULT)", "", "?"}));
    Start({"again"});
    PushKeys({Enter, Enter});
    ASSERT_EQ(Choose(), -1);
    EXPECT_EQ(mode_, 5);
    EXPECT_EQ(sound_, 1);
    EXPECT_EQ(ReadText(Path("TUMBIX.CFG")), "VGA SPEAKER\r\n");
}

TEST_F(StartupOptionsTest, BlankArgumentsAreNoArguments) {
    WriteText(Path("TUMBIX.CFG"), "EGA NONE\r\n");
    // No keys are queued, so if these arguments counted, the run would wait at the graphics menu
    // and return 3 instead of -1.
    Start({"  ", " "});
    ASSERT_EQ(Choose(), -1);
    EXPECT_EQ(mode_, 7);
    EXPECT_TRUE(Screen().empty());
}

// The file text carries its own line ending, the expected text in written does not. Each string in
// keys is one answer, to which the test adds Enter.
struct AnswerCase {
    const char* file;  // "" for none
    int16_t offerSoundBlaster;
    std::vector<std::string> keys;
    int16_t mode, sound;
    const char* written;
};
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.mode << ' ' << c.written << (*c.file ? " over a file" : "");
}

class MenuAnswerTest : public StartupOptionsTest,
                       public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(MenuAnswerTest, AnswersOutsideTheMenuAskAgain) {
    const AnswerCase& c = GetParam();
    if (*c.file) WriteText(Path("TUMBIX.CFG"), c.file);
    // The argument is needed for the cases with a file, which would otherwise be used silently and
    // leave the typed answers unread.
    Start({"/menu"});
    for (const std::string& answer : c.keys) TypeKeys(answer + Enter);
    ASSERT_EQ(Choose(0, 0, c.offerSoundBlaster), -1);
    EXPECT_EQ(mode_, c.mode);
    EXPECT_EQ(sound_, c.sound);
    EXPECT_EQ(ReadText(Path("TUMBIX.CFG")), std::string(c.written) + "\r\n");
}

// An answer of 0 counts like an empty one: in the first case it takes NONE, the sound default,
// while in the fourth, where no line is marked, it makes the menu ask again. The first case reads
// 4 and -1 (refused), 2 for EGA, 3 (refused) and 0 for NONE.
INSTANTIATE_TEST_SUITE_P(
    Answers, MenuAnswerTest,
    ::testing::Values(
        AnswerCase{"", 0, {"4", "-1", "2", "3", "0"}, 7, 0, "EGA NONE"},  // 3 is off the sound menu
        AnswerCase{"", 0, {"3", "2"}, 5, 1, "VGA SPEAKER"},
        AnswerCase{"", 1, {"1", "3"}, 1, 2, "CGA SOUND BLASTER"},
        // No graphics word, so no default: an empty answer asks again.
        AnswerCase{"HERCULES NONE\r\n", 0, {"", "0", "2", ""}, 7, 0, "EGA NONE"},
        // SOUND BLASTER is not offered, so its line marks nothing.
        AnswerCase{"CGA SOUND BLASTER\r\n", 0, {"", "", "2"}, 1, 1, "CGA SPEAKER"}));

TEST_F(StartupOptionsTest, WriteProtectionWritesNothingAndAsksNothing) {
    WriteText(Path("TUMBIX.CFG"), "EGA NONE\r\n");
    WriteText(Path("TUMBIX.HSC"), PlayedTable);
    Start({"x"});
    ApplySettingCommand("WriteProtected YES");
    // The menus still appear and their answers still reach the caller. VGA SPEAKER differs from
    // the EGA NONE on disk, so a write would show below.
    TypeKeys("3\r2\r");
    ASSERT_EQ(Choose(), -1);  // no reset question waits for an answer
    EXPECT_EQ(mode_, 5);
    EXPECT_EQ(sound_, 1);
    EXPECT_EQ(ReadText(Path("TUMBIX.CFG")), "EGA NONE\r\n");
    EXPECT_EQ(ReadText(Path("TUMBIX.HSC")), PlayedTable);
}

TEST_F(StartupOptionsTest, ResetQuestionOnlyWhenTheHighScoreFileExists) {
    PushKeys({Enter, Enter});
    ASSERT_EQ(Choose(), -1);
    EXPECT_FALSE(testing_support::FileExistsAt(Path("TUMBIX.HSC")));

    WriteText(Path("TUMBIX.HSC"), PlayedTable);
    // The first run left a configuration file, so without an argument this one would be silent and
    // never reach the reset question.
    Start({"x"});
    PushKeys({Enter, Enter});
    ASSERT_EQ(Choose(), 3);
    EXPECT_EQ(Screen(), (Rows{"Reset High scores? Y/N", "", "(N) ?"}));
    EXPECT_EQ(ReadText(Path("TUMBIX.CFG")), "CGA NONE\r\n");  // written before the question
}

// The editor's way: the menus never ask about the high scores, and the file
// is neither changed nor moved.
TEST_F(StartupOptionsTest, NoResetOfferLeavesTheTableAlone) {
    WriteText(Path("TUMBIX.HSC"), PlayedTable);
    Start({"x"});
    PushKeys({Enter, Enter});
    mode_ = 0;
    sound_ = 0;
    // The fourth argument offers no Sound Blaster, the fifth no reset. Two Enters answer the two
    // menus, so a third question would leave the run waiting with 3.
    ASSERT_EQ(RunUntilIdle([&] { ChooseStartupOptions("TUMBIX", mode_, sound_, 0, 0); }), -1);
    EXPECT_EQ(mode_, 1);
    EXPECT_EQ(ReadText(Path("TUMBIX.CFG")), "CGA NONE\r\n");
    EXPECT_EQ(ReadText(Path("TUMBIX.HSC")), PlayedTable);
}

// A table an older editor left under the other name comes back before the
// menus look for it, unless the real one is there or the disk is protected.
TEST_F(StartupOptionsTest, ATableLeftAsideComesBack) {
    const std::string other = "ZZZ\r\n90\r\nYYY\r\n80\r\nXXX\r\n70\r\nWWW\r\n60\r\n";
    // A nullptr means that the file is absent, before the run as well as after it.
    const struct {
        const char* name;
        const char* hsc;  // nullptr: absent
        const char* ohs;
        bool writeProtected;
        const char* hscAfter;
        const char* ohsAfter;
    } cases[] = {
        {"left aside", nullptr, other.c_str(), false, other.c_str(), nullptr},
        {"both", PlayedTable.c_str(), other.c_str(), false, PlayedTable.c_str(), other.c_str()},
        {"left aside on a protected disk", nullptr, other.c_str(), true, nullptr, other.c_str()},
        {"neither", nullptr, nullptr, false, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start({});
        WriteText(Path("TUMBIX.CFG"), "VGA NONE\r\n");  // no menus
        // The passes share one folder. Without the removal the table of the "both" case would
        // still be there for the protected one, which expects none. Removing an absent file just
        // fails, and the result is ignored.
        std::remove(Path("TUMBIX.HSC").c_str());
        std::remove(Path("TUMBIX.OHS").c_str());
        if (c.hsc) WriteText(Path("TUMBIX.HSC"), c.hsc);
        if (c.ohs) WriteText(Path("TUMBIX.OHS"), c.ohs);
        if (c.writeProtected) ApplySettingCommand("WriteProtected YES");
        ASSERT_EQ(Choose(), -1);
        EXPECT_EQ(testing_support::FileExistsAt(Path("TUMBIX.HSC")), c.hscAfter != nullptr);
        if (c.hscAfter) {
            EXPECT_EQ(ReadText(Path("TUMBIX.HSC")), c.hscAfter);
        }
        // Absence is checked as well as presence: in the first case the table must be moved, not
        // copied, so the .OHS name has to be gone.
        EXPECT_EQ(testing_support::FileExistsAt(Path("TUMBIX.OHS")), c.ohsAfter != nullptr);
        if (c.ohsAfter) {
            EXPECT_EQ(ReadText(Path("TUMBIX.OHS")), c.ohsAfter);
        }
    }
}

struct ResetCase {
    const char* answers;  // typed, each followed by Enter
    bool reset;
};
// PrintToString escapes control characters, so a case shows its \r as text and does not send a
// carriage return to the terminal.
void PrintTo(const ResetCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.answers);
}

class ResetAnswerTest : public StartupOptionsTest,
                        public ::testing::WithParamInterface<ResetCase> {};

TEST_P(ResetAnswerTest, ResetAnswer) {
    WriteText(Path("TUMBIX.HSC"), PlayedTable);
    Start();
    // These two Enters finish the menus; the characters typed after them go to the reset question.
    PushKeys({Enter, Enter});
    TypeKeys(GetParam().answers);
    ASSERT_EQ(Choose(), -1);
    EXPECT_EQ(ReadText(Path("TUMBIX.HSC")), GetParam().reset ? ResetTable : PlayedTable);
}

// Just a single y or n in either case, or an empty answer for no, is taken. "yes" and "maybe" each
// bring the question back, and the last Enter then means no; a test of the first letter alone
// would have reset the table at "yes".
INSTANTIATE_TEST_SUITE_P(Answers, ResetAnswerTest,
                         ::testing::Values(ResetCase{"\r", false}, ResetCase{"n\r", false},
                                           ResetCase{"y\r", true}, ResetCase{"Y\r", true},
                                           ResetCase{"yes\rmaybe\r\r", false},
                                           ResetCase{"x\ry\r", true}));

TEST_F(StartupOptionsTest, EmptyFileStopsWithInputPastEndOfFile) {
    WriteText(Path("TUMBIX.CFG"), "");
    // An empty file is not the same as no file: it ends the program with status 1 where a missing
    // one brings up the menus.
    ASSERT_EQ(Choose(), 1);
    std::string shown;
    for (const std::string& row : Screen()) shown += row + "\n";
    EXPECT_NE(shown.find("Input past end of file"), std::string::npos) << shown;
    EXPECT_NE(shown.find("TUMBIX.CFG"), std::string::npos) << shown;
}

TEST_F(StartupOptionsTest, FileNameInSmallLettersIsTheSameFile) {
    WriteText(Path("tumbix.cfg"), "EGA SPEAKER\r\n");
    Start({"x"});
    // VGA and NONE both differ from the old line, so the text below can only come from a rewrite,
    // made under the name already on disk.
    TypeKeys("3\r1\r");
    ASSERT_EQ(Choose(), -1);
    EXPECT_EQ(ReadText(Path("tumbix.cfg")), "VGA NONE\r\n");
    EXPECT_FALSE(testing_support::FileExistsAt(Path("TUMBIX.CFG")));
}

TEST_F(StartupOptionsTest, OnlyTheFirstLineCounts) {
    // Had the second line been read too, SPEAKER would have turned the sound into 1.
    WriteText(Path("TUMBIX.CFG"), "EGA\r\nVGA SPEAKER\r\n");
    ASSERT_EQ(Choose(0, 0), -1);
    EXPECT_EQ(mode_, 7);
    EXPECT_EQ(sound_, 0);
}

}  // namespace
}  // namespace settings_test
