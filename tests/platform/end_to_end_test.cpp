/*
 * Runs the built programs as separate processes and judges them by exit status, captured output
 * and the screens they save. A scripted test makes a scratch folder, passes it to the run with
 * lines of waits, keys and shots, and reads any saved shot back from there. The expected statuses
 * are 3 for a headless run that started and reached the end of its script, 0 for help and version,
 * 1 for a refused start and 2 for a bad command line.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

TEST(StartUp, WriteProtectedQuestionOnTheTextScreen) {
    const TempDir dir("e2e");
    RunResult r = RunHeadless(TumbixBinary(), dir, "wait 0.5\nshot q.txt\n");
    EXPECT_EQ(r.status, 3) << r.output;
    std::vector<std::string> rows = ReadLines(dir + "/q.txt");
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[0], "Are you playing on a write-protected disk? Y/N");
    EXPECT_EQ(rows[1], "");
    EXPECT_EQ(rows[2], "(N) ?");
}

TEST(StartUp, AnswerOtherThanYOrNAsksAgain) {
    const TempDir dir("e2e");
    // The answer begins with y but is not a lone Y or N, so a program that looked at the first
    // letter only would move on and show other rows. The second wait leaves time to ask again
    // before the shot.
    RunResult r =
        RunHeadless(TumbixBinary(), dir, "wait 0.2\ntype yes\nkey Enter\nwait 0.2\nshot q.txt\n");
    EXPECT_EQ(r.status, 3) << r.output;
    std::vector<std::string> rows = ReadLines(dir + "/q.txt");
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[0], "Are you playing on a write-protected disk? Y/N");
    EXPECT_EQ(rows[2], "(N) ?");
}

TEST(StartUp, PngShotOfTheTextScreen) {
    const TempDir dir("e2e");
    RunResult r = RunHeadless(TumbixBinary(), dir, "wait 0.1\nshot q.png\n");
    EXPECT_EQ(r.status, 3) << r.output;
    const Shot png = ReadShot(dir + "/q.png");
    EXPECT_EQ(png.error, "");
    EXPECT_EQ(png.width, 640);
    EXPECT_EQ(png.height, 400);
}

TEST(StartUp, ChangedProgramFileRefusesToStart) {
    const TempDir dir("e2e");
    std::string copy = dir + "/tumbix";
    Bytes program = ReadBytes(TumbixBinary());
    // Calling back() on an empty vector is undefined, so a failed read has to end the test here.
    ASSERT_GT(program.size(), 4096u);
    // The last byte, in the section headers, which nothing reads to run the
    // program: a byte in its middle may be data the start-up itself uses (the
    // sanitizer's table of globals), and the run would go wrong before the
    // check could speak.
    program.back() ^= 0x01;
    WriteFile(copy, program);
    // The copy has to be executable, or the run would fail before the program could check itself.
    fs::permissions(copy, fs::perms::owner_all);
    RunResult r = RunHeadless(copy, dir, "wait 0.5\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(
        r.output.find("The program file has been changed since it was built and will not start."),
        std::string::npos)
        << r.output;
}

// Counterpart of the test before: a copy at another path starts, so the refusal there comes from
// the changed byte. copy_file carries the permissions over, so none are set.
TEST(StartUp, UnchangedCopyStarts) {
    const TempDir dir("e2e");
    std::string copy = dir + "/tumbix";
    fs::copy_file(TumbixBinary(), copy);
    RunResult r = RunHeadless(copy, dir, "wait 0.1\n");
    EXPECT_EQ(r.status, 3) << r.output;
}

TEST(CommandLine, HelpVersionAndBadOptions) {
    struct Case {
        const char* arguments;
        int status;
        const char* shows;
    } cases[] = {
        {"--help", 0, "--headless"},
        {"--version", 0, "2.1"},
        {"--headless --seed", 2, "--seed"},
        {"--headless --keys /nonexistent/s.keys", 2, "s.keys"},
        {"--bogus", 2, "unknown option --bogus"},
        {"-h", 2,
         "[platform options] [--] [arguments]; an argument that begins with - goes after --"},
        {"--headless x --Seed 3", 2, "unknown option --Seed"},
    };
    for (const char* binary : {TumbixBinary(), TileforgBinary()}) {
        for (const Case& c : cases) {
            // Only the path is quoted. The shell must split the rest, so that --headless --seed
            // arrives as two arguments, the second lacking its value.
            RunResult r = RunShellCommand(std::string("'") + binary + "' " + c.arguments);
            EXPECT_EQ(r.status, c.status) << c.arguments;
            EXPECT_NE(r.output.find(c.shows), std::string::npos) << c.arguments << ": " << r.output;
        }
    }
}

// The program's own arguments bring back the start-up menus, also when they
// look like options after --; without one the kept choices stand.
TEST(CommandLine, PlainArgumentsAndThoseAfterTheEndOfOptionsReachTheProgram) {
    const TempDir dir("e2e");
    WriteFile(dir + "/ground.dat", ReadBytes(std::string(PlayDir()) + "/ground.dat"));
    WriteText(dir + "/TUMBIX.CFG", "VGA NONE\r\n");
    struct Case {
        std::vector<std::string> arguments;
        bool menus;
    };
    const std::vector<Case> cases = {
        {{}, false}, {{"x"}, true}, {{"--", "-h"}, true}, {{"--", "--bogus", "y"}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.arguments.size()) + " arguments");
        // Otherwise a run that saved no shot would be judged by the screen of the case before.
        fs::remove(dir + "/menu.txt");
        RunResult r =
            RunHeadless(TumbixBinary(), dir, "key Enter\nwait 0.5\nshot menu.txt\n", c.arguments);
        EXPECT_EQ(r.status, 3) << r.output;
        const std::string shown = ReadText(dir + "/menu.txt");
        EXPECT_EQ(shown.find("CGA") != std::string::npos, c.menus) << shown;
    }
}

TEST(CommandLine, HeadlessWithoutAScriptEndsAtOnce) {
    const TempDir dir("e2e");
    // A run that hangs is ended by timeout after 20 seconds with status 124, so it fails the check
    // instead of blocking the suite.
    RunResult r =
        RunShellCommand("cd '" + dir + "' && timeout 20 '" + TumbixBinary() + "' --headless");
    EXPECT_EQ(r.status, 3) << r.output;
}

}  // namespace
