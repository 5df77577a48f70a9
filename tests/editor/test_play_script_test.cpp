// Test-play (F5) in the real editor: the grid played by the game's rules in
// the editor's window, then the editor back exactly as it was, nothing written.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "editor_script.h"
#include "support/png_shot.h"

namespace ts = testing_support;
using namespace editor_script;

namespace {

// Every file of the folder with its bytes, but for what the run itself
// leaves (its script, shots and sound log).
std::map<std::string, ts::Bytes> FolderFiles(const std::string& dir) {
    std::map<std::string, ts::Bytes> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name == "script.keys" || name == "sound.log" || name.starts_with("shot-")) continue;
        files[name] = ts::ReadBytes(entry.path().string());
    }
    return files;
}

std::vector<uint8_t> Pixels(const std::string& path) {
    const ts::Shot shot = ts::ReadShot(path);
    EXPECT_TRUE(shot.error.empty()) << path << ": " << shot.error;
    return shot.pixels;
}

TEST(TestPlay, AShippedRackPlayedToItsExitWithItsLine) {
    const ts::TempDir dir = ShippedFolder("editor-test-play");
    const auto before = FolderFiles(dir);
    // The line begins once the ball waits on its start block.
    const auto run = RunEditor(dir,
                               std::string(Start) + "shot shot-before.png\nkey F5\nwait 1\n" +
                                   SolutionLine(1) + "wait 5\nshot shot-done.txt\nkey Enter\n" +
                                   "wait 1\nshot shot-back.png\nkey Ctrl+X\n",
                               {"--seed", "1", "--sound-log", "sound.log"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(ShotShows(dir + "/shot-done.txt", "Rack 1 COMPLETED"))
        << ts::ReadText(dir + "/shot-done.txt");
    EXPECT_EQ(Pixels(dir + "/shot-back.png"), Pixels(dir + "/shot-before.png"));
    EXPECT_EQ(FolderFiles(dir), before);
    // The game's sounds: the editor itself makes none.
    EXPECT_FALSE(ts::ReadText(dir + "/sound.log").empty());
}

TEST(TestPlay, EscBringsBackTheCursorTheSetTheHistoryAndTheMark) {
    const ts::TempDir dir = ShippedFolder("editor-test-play-esc");
    const auto before = FolderFiles(dir);
    const auto run =
        RunEditor(dir,
                  std::string(Start) +
                      "key Down Down Right\ntype q\nkey 3\nwait 1\nshot shot-before.png\nkey F5\n"
                      "wait 2\nkey Esc\nwait 1\nshot shot-back.png\nkey Ctrl+Z\nwait 1\n"
                      "shot shot-undone.png\nkey Ctrl+Y Ctrl+X\nwait 1\n"
                      "shot shot-question.txt\nkey n\n",
                  {"--seed", "1"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Pixels(dir + "/shot-back.png"), Pixels(dir + "/shot-before.png"));
    // The drawing before the test-play can still be undone, and done again
    // it is an unsaved change.
    EXPECT_NE(Pixels(dir + "/shot-undone.png"), Pixels(dir + "/shot-before.png"));
    EXPECT_TRUE(ShotShows(dir + "/shot-question.txt", "Changes have been made to Rack 1"));
    EXPECT_EQ(FolderFiles(dir), before);
}

TEST(TestPlay, ARackWithoutAStartBlockSaysSo) {
    const ts::TempDir dir = FixtureDir("editor-test-play-no-start");
    const auto run = RunEditor(dir, std::string(Start) +
                                        "key F5\nwait 1\nshot shot-box.txt\nkey Enter\nwait 1\n"
                                        "type q\nkey Ctrl+S\nwait 1\nkey Ctrl+X\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(ShotShows(dir + "/shot-box.txt", "The rack contained no block on which to begin."))
        << ts::ReadText(dir + "/shot-box.txt");
    // The editor goes on as before.
    EXPECT_EQ(StoredCells(dir + "/RACK1.rbl"), StoredWith({{1, 1, 19}}));
}

// Without the game's files the editor says so and goes on: the game's own
// start would end the program, and the editor with its unsaved work.
TEST(TestPlay, AMissingGameFileIsToldAndTheEditorGoesOn) {
    for (const char* key : {"F5", "F6"}) {
        const ts::TempDir dir = ShippedFolder("editor-test-play-no-ground");
        std::filesystem::remove(dir + "/ground.dat");
        const auto run = RunEditor(dir, std::string(Start) + "type q\nkey " + key +
                                            "\nwait 1\nshot shot-box.txt\nkey Enter\nwait 1\n"
                                            "key Ctrl+X\nwait 1\nkey y\n");
        EXPECT_EQ(run.status, 0) << key << run.output;
        EXPECT_TRUE(ShotShows(dir + "/shot-box.txt", "File not found ground.dat"))
            << key << ts::ReadText(dir + "/shot-box.txt");
        EXPECT_EQ(StoredCells(dir + "/rack1.rbl")[1 + 45], 19) << key;
    }
}

}  // namespace
