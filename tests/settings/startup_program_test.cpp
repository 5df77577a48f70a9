// The start-up menus and the title screen as a player meets them: the real
// game, run headless with an input script in a folder of its own.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_support.h"

namespace settings_test {
namespace {

using testing_support::ReadLines;
using testing_support::ReadText;
using testing_support::WriteText;
using Rows = std::vector<std::string>;

// What the high-score file laid out by LayOutFixture should still hold after a run that leaves it
// alone.
const std::string PlayedTable = "AAA\r\n30\r\nBBB\r\n20\r\nCCC\r\n10\r\nDDD\r\n5\r\n";

// Each run is a separate process, so a test can prepare it only through the files in its folder,
// the script and the arguments, and judges it by screen shots, output, exit status and the files
// left behind.
class StartupProgramTest : public ::testing::Test {
   protected:
    void SetUp() override {
        folder_ = testing_support::TempDir("startup");
        dir_ = folder_.Path();
        testing_support::LayOutFixture(dir_);
    }
    testing_support::RunResult Run(const std::string& script,
                                   const std::vector<std::string>& arguments = {}) {
        std::vector<std::string> options;
        // The "--" keeps the game's own arguments apart from the options in front of them, and is
        // left out when there are none.
        if (!arguments.empty()) options.push_back("--");
        options.insert(options.end(), arguments.begin(), arguments.end());
        return testing_support::RunHeadless(testing_support::TumbixBinary(), dir_, script, options);
    }
    // A text shot without its trailing empty rows.
    Rows Shot(const std::string& name) const {
        Rows rows = ReadLines(Path(name));
        while (!rows.empty() && rows.back().empty()) rows.pop_back();
        return rows;
    }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    testing_support::TempDir folder_;
    std::string dir_;
};

TEST_F(StartupProgramTest, NoConfigurationAsksAndEnterTwiceWritesCgaNone) {
    std::filesystem::remove(Path("TUMBIX.CFG"));
    // Each question gets a short wait before its shot, so that the screen has settled before it is
    // saved and the next key is sent.
    const std::string script =
        "key Enter\n"  // not write-protected
        "wait 0.5\nshot graphics.txt\nkey Enter\n"
        "wait 0.5\nshot sound.txt\nkey Enter\n"
        "wait 0.5\nshot reset.txt\nkey Enter\n"
        "wait 0.5\nquit\n";
    testing_support::RunResult result = Run(script);
    EXPECT_EQ(Shot("graphics.txt"), (Rows{"Select graphics mode:", "", " 1 . CGA (DEFAULT)",
                                          " 2 . EGA", " 3 . VGA", "", "?"}))
        << result.output;
    EXPECT_EQ(Shot("sound.txt"),
              (Rows{"Select sound:", "", " 1 . NONE (DEFAULT)", " 2 . SPEAKER", "", "?"}));
    EXPECT_EQ(Shot("reset.txt"), (Rows{"Reset High scores? Y/N", "", "(N) ?"}));
    EXPECT_EQ(ReadText(Path("TUMBIX.CFG")), "CGA NONE\r\n");
    // Enter at the reset question takes the offered N, so the table keeps its scores.
    EXPECT_EQ(ReadText(Path("TUMBIX.HSC")), PlayedTable);
}

// The fixture's file says VGA SPEAKER. The argument brings the menus up in spite of it, and plain
// Enters accept the two marked lines, so the file ends with the same choices.
TEST_F(StartupProgramTest, ArgumentMarksTheFileChoicesAndResetWithYRewritesTheTable) {
    const std::string script =
        "key Enter\n"
        "wait 0.5\nshot graphics.txt\nkey Enter\n"
        "wait 0.5\nshot sound.txt\nkey Enter\n"
        "wait 0.5\nkey y Enter\n"
        "wait 0.5\nquit\n";
    testing_support::RunResult result = Run(script, {"menus"});
    EXPECT_EQ(Shot("graphics.txt"), (Rows{"Select graphics mode:", "", " 1 . CGA", " 2 . EGA",
                                          " 3 . VGA (DEFAULT)", "", "?"}))
        << result.output;
    EXPECT_EQ(Shot("sound.txt"),
              (Rows{"Select sound:", "", " 1 . NONE", " 2 . SPEAKER (DEFAULT)", "", "?"}));
    EXPECT_EQ(ReadText(Path("TUMBIX.CFG")), "VGA SPEAKER\r\n");
    // An emptied place: 18 characters of code 254 as the name, then a 0 between blanks. The file
    // holds four of them.
    std::string entry = std::string(18, static_cast<char>(254)) + "\r\n 0 \r\n";
    EXPECT_EQ(ReadText(Path("TUMBIX.HSC")), entry + entry + entry + entry);
}

TEST_F(StartupProgramTest, WriteProtectedDiskShowsMenusButWritesNothing) {
    WriteText(Path("TUMBIX.CFG"), "EGA NONE\r\n");
    // After the protection answer, 3 and 2 choose VGA and SPEAKER. Neither may reach the file,
    // which must still say EGA NONE.
    const std::string script =
        "key y Enter\n"  // write-protected
        "wait 0.5\ntype 3\nkey Enter\n"
        "wait 0.5\nshot sound.txt\ntype 2\nkey Enter\n"
        "wait 0.5\nshot after.txt\nquit\n";
    testing_support::RunResult result = Run(script, {"x"});
    EXPECT_EQ(Shot("sound.txt"),
              (Rows{"Select sound:", "", " 1 . NONE (DEFAULT)", " 2 . SPEAKER", "", "?"}))
        << result.output;
    EXPECT_EQ(Shot("after.txt"), Rows{});  // no reset question: on to the game
    EXPECT_EQ(ReadText(Path("TUMBIX.CFG")), "EGA NONE\r\n");
    EXPECT_EQ(ReadText(Path("TUMBIX.HSC")), PlayedTable);
}

// The fixture's file says VGA SPEAKER: without arguments the game goes
// straight to its title, where Esc asks before leaving to DOS.
TEST_F(StartupProgramTest, FileWithoutArgumentsGoesStraightToTheTitle) {
    // The longer wait covers the way to the title. The y then answers the exit question, and the
    // game should end with status 0.
    const std::string script =
        "key Enter\n"
        "wait 5\nkey Esc\n"
        "wait 0.5\nshot question.txt\nkey y\n"
        "wait 0.5\n";
    testing_support::RunResult result = Run(script);
    EXPECT_EQ(result.status, 0) << result.output;
    // The rows are joined so that the question is found on whichever row it stands.
    std::string question;
    for (const std::string& row : Shot("question.txt")) question += row + "\n";
    EXPECT_NE(question.find("Exit To Dos"), std::string::npos) << question;
    EXPECT_EQ(ReadText(Path("TUMBIX.CFG")), "VGA SPEAKER\r\n");
}

// A table of scores below 0 lets the first title's score of 0 in at once.
TEST_F(StartupProgramTest, FirstTitleTakesANameIntoATableOfLowScores) {
    // 0 beats -1, so the new entry takes first place, the others move down one and DOT with -4
    // drops out. The typed "jo" is stored in capitals.
    WriteText(Path("TUMBIX.HSC"), "ANN\r\n-1\r\nBEN\r\n-2\r\nCY\r\n-3\r\nDOT\r\n-4\r\n");
    const std::string script =
        "key Enter\n"
        "wait 5\ntype jo\nkey Enter\n"
        "wait 0.5\nkey Esc\nwait 0.5\nkey y\nwait 0.5\n";
    testing_support::RunResult result = Run(script);
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(ReadText(Path("TUMBIX.HSC")), "JO\r\n0\r\nANN\r\n-1\r\nBEN\r\n-2\r\nCY\r\n-3\r\n");
}

TEST_F(StartupProgramTest, EmptyConfigurationStops) {
    // An empty file is not treated as a missing one: the game stops instead of asking for new
    // choices.
    WriteText(Path("TUMBIX.CFG"), "");
    testing_support::RunResult result = Run("key Enter\nwait 1\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.output.find("Input past end of file TUMBIX.CFG"), std::string::npos)
        << result.output;
}

// With the configuration file present no menus appear, and the game fails when it needs the table.
// The menus, by contrast, merely leave out the reset question when this file is absent.
TEST_F(StartupProgramTest, MissingHighScoreFileStops) {
    std::filesystem::remove(Path("TUMBIX.HSC"));
    testing_support::RunResult result = Run("key Enter\nwait 5\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.output.find("File not found TUMBIX.HSC"), std::string::npos) << result.output;
}

}  // namespace
}  // namespace settings_test
