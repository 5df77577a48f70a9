#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

TEST(StartUp, WriteProtectedQuestionOnTheTextScreen) {
    std::string dir = MakeTempDir("e2e");
    RunResult r = RunHeadless(TumbixBinary(), dir, "wait 0.5\nshot q.txt\n");
    EXPECT_EQ(r.status, 3) << r.output;
    std::vector<std::string> rows = ReadLines(dir + "/q.txt");
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[0], "Are you playing on a write-protected disk? Y/N");
    EXPECT_EQ(rows[1], "");
    EXPECT_EQ(rows[2], "(N) ?");
}

TEST(StartUp, AnswerOtherThanYOrNAsksAgain) {
    std::string dir = MakeTempDir("e2e");
    RunResult r =
        RunHeadless(TumbixBinary(), dir, "wait 0.2\ntype yes\nkey Enter\nwait 0.2\nshot q.txt\n");
    EXPECT_EQ(r.status, 3) << r.output;
    std::vector<std::string> rows = ReadLines(dir + "/q.txt");
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[0], "Are you playing on a write-protected disk? Y/N");
    EXPECT_EQ(rows[2], "(N) ?");
}

TEST(StartUp, PngShotOfTheTextScreen) {
    std::string dir = MakeTempDir("e2e");
    RunResult r = RunHeadless(TumbixBinary(), dir, "wait 0.1\nshot q.png\n");
    EXPECT_EQ(r.status, 3) << r.output;
    Bytes png = ReadBytes(dir + "/q.png");
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    auto word = [&](size_t at) {
        return (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
    };
    EXPECT_EQ(word(16), 640);
    EXPECT_EQ(word(20), 400);
}

TEST(StartUp, ChangedProgramFileRefusesToStart) {
    std::string dir = MakeTempDir("e2e");
    std::string copy = dir + "/tumbix";
    Bytes program = ReadBytes(TumbixBinary());
    // A letter of its --help text: a change that leaves it able to start and
    // look (a byte picked by its place could land in what a sanitizer's
    // start-up reads, and end the run before the check).
    const std::string text = "end of the platform options";
    auto at = std::search(program.begin(), program.end(), text.begin(), text.end());
    ASSERT_NE(at, program.end());
    *at ^= 0x20;
    WriteFile(copy, program);
    fs::permissions(copy, fs::perms::owner_all);
    RunResult r = RunHeadless(copy, dir, "wait 0.5\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(
        r.output.find("The program file has been changed since it was built and will not start."),
        std::string::npos)
        << r.output;
}

TEST(StartUp, UnchangedCopyStarts) {
    std::string dir = MakeTempDir("e2e");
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
    };
    for (const char* binary : {TumbixBinary(), TileforgBinary()}) {
        for (const Case& c : cases) {
            RunResult r = RunShellCommand(std::string("'") + binary + "' " + c.arguments);
            EXPECT_EQ(r.status, c.status) << c.arguments;
            EXPECT_NE(r.output.find(c.shows), std::string::npos) << c.arguments << ": " << r.output;
        }
    }
}

TEST(CommandLine, HeadlessWithoutAScriptEndsAtOnce) {
    std::string dir = MakeTempDir("e2e");
    RunResult r =
        RunShellCommand("cd '" + dir + "' && timeout 20 '" + TumbixBinary() + "' --headless");
    EXPECT_EQ(r.status, 3) << r.output;
}

}  // namespace
