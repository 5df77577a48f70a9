/*
 * Runs the editor on scripted keys in temporary folders and checks what it leaves behind. A test
 * prepares a folder with FixtureDir, builds a key script, hands both to RunEditor and then reads
 * back the exit status, the shots the script took and the score and rack files. The shots land in
 * the same folder as the game files, so the checks have to come while the TempDir is still in
 * scope.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "editor_script.h"

namespace ts = testing_support;
using namespace editor_script;

namespace {

// The write-protect test expects exactly this text in TUMBIX.HSC without writing it, so it has to
// match the fixture's own table, line ends included.
const char* const Scores = "AAA\r\n30\r\nBBB\r\n20\r\nCCC\r\n10\r\nDDD\r\n5\r\n";
const char* const OtherScores = "ZZZ\r\n90\r\nYYY\r\n80\r\nXXX\r\n70\r\nWWW\r\n60\r\n";

std::string Hsc(const std::string& dir) {
    return dir + "/TUMBIX.HSC";
}
std::string Ohs(const std::string& dir) {
    return dir + "/TUMBIX.OHS";
}

// The width and height of a PNG shot.
std::pair<int, int> ShotSize(const std::string& path) {
    const ts::Shot shot = ts::ReadShot(path);
    return {shot.width, shot.height};
}

// The editor never offers to reset the high scores and never moves or changes
// TUMBIX.HSC; a table left as TUMBIX.OHS by an older editor comes back when
// TUMBIX.HSC is missing. With and without the menus.
TEST(StartupHighScores, TheTableIsNeverOfferedForResetNorTouched) {
    const struct {
        const char* name;
        const char* hsc;  // nullptr: absent
        const char* ohs;
        const char* hscAfter;
        const char* ohsAfter;
    } cases[] = {
        {"no high scores at all", nullptr, nullptr, nullptr, nullptr},
        {"left aside by an older start", nullptr, OtherScores, OtherScores, nullptr},
        {"both names", Scores, OtherScores, Scores, OtherScores},
        {"the usual case", Scores, nullptr, Scores, nullptr},
    };
    for (const bool menus : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (menus ? ", with the menus" : ""));
            const ts::TempDir dir = FixtureDir("editor-scores");
            // The fixture brings a TUMBIX.HSC of its own; without this the cases that call for no
            // such file would start with one.
            std::filesystem::remove(Hsc(dir));
            if (c.hsc) ts::WriteText(Hsc(dir), c.hsc);
            if (c.ohs) ts::WriteText(Ohs(dir), c.ohs);
            // Enter alone answers the disk question with nothing, which counts as no, so the start
            // goes on.
            std::string script = "key Enter\nwait 1\n";
            // Both menus, answered with their defaults, and the screen after them.
            if (menus) script += "shot graphics.png\nkey Enter\nwait 1\nkey Enter\nwait 1\n";
            script += "shot help.txt\nkey Space\nwait 5\nkey Ctrl+X\n";
            const auto run =
                RunEditor(dir, script,
                          menus ? std::vector<std::string>{"menus"} : std::vector<std::string>{});
            EXPECT_EQ(run.status, 0) << run.output;
            EXPECT_EQ(ts::ReadLines(dir + "/help.txt").at(0), "TUMBIX EDITOR");
            if (menus) {
                // The menus stand on the text screen, shot at 640 x 400.
                EXPECT_EQ(ShotSize(dir + "/graphics.png"), std::make_pair(640, 400));
            }
            // Presence is checked both ways. For the table left aside, TUMBIX.HSC must now hold
            // OtherScores and TUMBIX.OHS must be gone, so a copy that leaves the old name behind
            // fails.
            EXPECT_EQ(ts::FileExistsAt(Hsc(dir)), c.hscAfter != nullptr);
            if (c.hscAfter) {
                EXPECT_EQ(ts::ReadText(Hsc(dir)), c.hscAfter);
            }
            EXPECT_EQ(ts::FileExistsAt(Ohs(dir)), c.ohsAfter != nullptr);
            if (c.ohsAfter) {
                EXPECT_EQ(ts::ReadText(Ohs(dir)), c.ohsAfter);
            }
        }
    }
}

TEST(EditorStartup, AWriteProtectedDiskEndsTheEditorFirst) {
    const ts::TempDir dir = FixtureDir("editor-wp");
    const auto run = RunEditor(dir, "type y\nkey Enter\nwait 1\nshot sorry.txt\nkey o\nwait 1\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(ShotShows(
        dir + "/sorry.txt",
        "Sorry, but you need to be able to SAVE changed racks.  The disk is not writable."))
        << ts::ReadText(dir + "/sorry.txt");
    EXPECT_EQ(ts::ReadText(Hsc(dir)), Scores);
    EXPECT_FALSE(ts::FileExistsAt(Ohs(dir)));
    EXPECT_EQ(RackFileCount(dir), 0);
}

TEST(EditorStartup, TheDiskQuestionTakesOnlyYOrN) {
    // y in either case, n and an empty line are taken; yes and No bring the question back although
    // they begin with a valid letter.
    const struct {
        const char* answer;
        bool askedAgain;  // else the answer was taken
        bool ended;       // a write-protected disk ends the editor after its message
    } cases[] = {{"y", false, true},  {"Y", false, true},  {"yes", true, false},
                 {"n", false, false}, {"No", true, false}, {"", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const ts::TempDir dir = FixtureDir("editor-disk");
        std::string script;
        if (*c.answer) script += std::string("type ") + c.answer + "\n";
        script += "key Enter\nwait 1\nshot next.txt\nkey o\nwait 1\n";
        const auto run = RunEditor(dir, script);
        // Status 3 is how a run ends when its script is used up and the program still waits at its
        // idle limit, so here it shows that the editor did not quit by itself.
        EXPECT_EQ(run.status, c.ended ? 0 : 3) << run.output;
        const auto next = ts::ReadLines(dir + "/next.txt");
        ASSERT_FALSE(next.empty());
        // For n both flags are false, so the first row must be the editor's title, not the
        // question, and the disk message must be missing.
        EXPECT_EQ(next[0] == "Are you playing on a write-protected disk? Y/N", c.askedAgain);
        EXPECT_EQ(next[0] == "TUMBIX EDITOR", !c.askedAgain && !c.ended);
        EXPECT_EQ(ShotShows(dir + "/next.txt", "The disk is not writable."), c.ended);
    }
}

}  // namespace

namespace {

TEST(EditorStart, ShowsRackOneWithSetOneAndItsNumber) {
    const ts::TempDir dir = FixtureDir("editor-start");
    const auto run = RunEditor(dir, std::string(Start) + "shot start.txt\nkey Esc\n");
    EXPECT_EQ(run.status, 0) << run.output;
    const auto rows = ts::ReadLines(dir + "/start.txt");
    // Stops here on a shot of another height, since rows 23 and 24 are indexed below.
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[23], std::string(37, ' ') + "1");
    EXPECT_EQ(rows[24], "QWERASDFZXCVTYUIOP[]GHJKL;BN,.><-");
}

TEST(EditorStart, ADamagedRackFileEndsWithItsMessage) {
    const ts::TempDir dir = FixtureDir("editor-damaged");
    ts::WriteFile(dir + "/rack1.rbl", ts::Bytes{0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48});
    const auto run = RunEditor(dir, Start);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("rack1.rbl"), std::string::npos) << run.output;
}

}  // namespace
