#include <gtest/gtest.h>

#include <filesystem>

#include "editor_script.h"

namespace ts = testing_support;
using namespace editor_script;

namespace {

// Fills the visible cells alone, with 40 numbers from base upwards: base 1 gives 1 to 40 and base
// 50 gives 50 to 89, so two such racks have no number in common. The hidden edges stay 0.
std::vector<int16_t> PatternRack(int16_t base) {
    std::vector<int16_t> grid(1260, 0);
    for (int row = 1; row <= 25; ++row)
        for (int col = 1; col <= 43; ++col)
            grid[static_cast<size_t>(col + 45 * row)] =
                static_cast<int16_t>(base + (col + row) % 40);
    return grid;
}

TEST(RackCommandsScript, NextRackWithChangesAsksAndNoDiscards) {
    const ts::TempDir dir = FixtureDir("editor-pgdn");
    const auto run = RunEditor(dir, std::string(Start) +
                                        "type qwe\nkey PgDn\nwait 1\nshot ask.txt\nkey n\nwait 1\n"
                                        "key PgUp\nwait 1\nkey Ctrl+X\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(ShotShows(dir + "/ask.txt",
                          "Changes have been made to Rack 1.  Do you wish to save them?"));
    // Neither the "n" nor the way back with PgUp may write a file, so the three blocks drawn are
    // gone.
    EXPECT_EQ(RackFileCount(dir), 0);
}

// The limits of the number are the in-process tests'; here, what the prompt
// shows and that the rack typed is the one saved.
TEST(RackCommandsScript, GoToShowsTheLimitAndSavesTheRackTyped) {
    const ts::TempDir dir = FixtureDir("editor-goto");
    const auto run =
        RunEditor(dir, std::string(Start) +
                           "key Ctrl+G\nwait 1\nshot prompt.txt\ntype 37\n"
                           "key Enter\nwait 1\ntype q\nkey Ctrl+S\nwait 1\nkey Ctrl+X\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(StoredCells(dir + "/RACK37.rbl"), StoredWith({{1, 1, 19}}));
    EXPECT_EQ(RackFileCount(dir), 1);
    const auto prompt = ts::ReadLines(dir + "/prompt.txt");
    ASSERT_GE(prompt.size(), 2u);
    EXPECT_EQ(prompt[0], "MAX = 99");
    EXPECT_EQ(prompt[1], "Goto ?");
}

// The rack-number prompts stand over the rack: however many replies are
// refused, the last refusal shows above the prompt, and neither piles up nor
// scrolls the rack and the character set away.
TEST(RackCommandsScript, RefusedRackNumbersLeaveTheRackInPlace) {
    const struct {
        const char* command;
        const char* prompt;
    } cases[] = {
        {"Ctrl+G", "Goto ?"}, {"Ctrl+C", "Copy from ?"}, {"Ctrl+W", "Swap rack 1 with: ?"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const ts::TempDir dir = FixtureDir("editor-refused");
        std::string script =
            std::string(Start) + "shot before.txt\nkey " + c.command + "\nwait 1\n";
        // Thirty refusals are more than the 25 rows of the screen, so replies that piled up would
        // have scrolled the rack away by now.
        for (int i = 0; i < 30; ++i) script += "type x\nkey Enter\n";
        // The first shot catches "12" still being typed. It is then taken back with two Backspaces
        // and 7 is entered, which shows that a reply can be corrected.
        script +=
            "type 12\nwait 1\nshot prompt.txt\nkey Backspace\nkey Backspace\n"
            "type 7\nkey Enter\nwait 1\nshot after.txt\nkey Ctrl+X\n";
        const auto run = RunEditor(dir, script);
        EXPECT_EQ(run.status, 0) << run.output;
        const auto before = ts::ReadLines(dir + "/before.txt");
        const auto prompt = ts::ReadLines(dir + "/prompt.txt");
        ASSERT_EQ(before.size(), 25u);
        ASSERT_EQ(prompt.size(), 25u);
        EXPECT_EQ(prompt[0], "MAX = 99");
        EXPECT_EQ(prompt[1], "Redo from start");
        EXPECT_EQ(prompt[2], std::string(c.prompt) + " 12");
        // The three rows of the prompt may differ from the screen before the command; the 22 below
        // them may not.
        for (size_t r = 3; r < 25; ++r) EXPECT_EQ(prompt[r], before[r]) << "row " << r + 1;
        // The number typed last was taken and the rack drawn again.
        const auto after = ts::ReadLines(dir + "/after.txt");
        ASSERT_EQ(after.size(), 25u);
        // The prompt's first row is empty again, and the last row still shows the same character
        // set.
        EXPECT_EQ(after[0], "");
        EXPECT_EQ(after[24], before[24]);
    }
}

TEST(RackCommandsScript, AFailedSaveKeepsTheOldFileAndTheChanges) {
    const ts::TempDir dir = FixtureDir("editor-failsave");
    // A read-only rack file is not replaced, whoever runs the editor.
    const auto old = ts::RackFile(PatternRack(3));
    ts::WriteFile(dir + "/RACK1.rbl", old);
    std::filesystem::permissions(dir + "/RACK1.rbl", std::filesystem::perms::owner_read);
    // The "o" closes the failure message, and the "n" leaves without another try at saving.
    const auto run = RunEditor(dir, std::string(Start) +
                                        "type q\nkey Ctrl+S\nwait 1\nshot failed.txt\nkey o\n"
                                        "wait 1\nkey Ctrl+X\nwait 1\nshot ask.txt\nkey n\n");
    EXPECT_EQ(run.status, 0) << run.output;
    // The message has to name the file that could not be written.
    EXPECT_TRUE(ShotShows(dir + "/failed.txt", "RACK1.rbl")) << ts::ReadText(dir + "/failed.txt");
    // Still marked as changed: leaving asks.
    EXPECT_TRUE(ShotShows(dir + "/ask.txt", "Do you wish to save them?"));
    // Compared byte for byte, header included, so a partly written file would be noticed.
    EXPECT_EQ(ts::ReadBytes(dir + "/RACK1.rbl"), old);
}

}  // namespace
