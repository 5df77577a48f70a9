// The real programs, headless, over folders that try the file layer: two
// spellings of one rack name, racks linked in from a shared folder, saves
// killed half-way, and names that are no ordinary file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <sstream>
#include <thread>

#include "support/scratch_folder.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
namespace ts = testing_support;
using file_tests::Entries;
using file_tests::ScratchFolder;

// Answers the disk question, closes the help screen; the editor is then on
// rack 1 with its cursor at column 1, row 1.
constexpr const char* StartEditor = "key Enter\nwait 1\nkey Space\nwait 5\n";
// Starts a game and pushes the ball a little, for a trace.
constexpr const char* PlayGame =
    "key Enter\nwait 3\nkey Space\nwait 1\nkey Space\nwait 1\nkey Right\nwait 1\n";

// A rack file holding the given (col, row, block) cells on an empty grid.
ts::Bytes RackWith(const std::vector<std::array<int, 3>>& cells) {
    std::vector<int16_t> grid(45 * 28, 0);
    for (const auto& [col, row, block] : cells)
        grid[static_cast<size_t>(col + 45 * row)] = static_cast<int16_t>(block);
    return ts::RackFile(grid);
}

int16_t StoredCell(const ts::Bytes& file, int col, int row) {
    const size_t at = 7 + 2 * static_cast<size_t>(col + 45 * row);
    return static_cast<int16_t>(file.at(at) | (file.at(at + 1) << 8));
}

// The letter the editor shows for the block under its cursor (text row 25,
// column 38 of a .txt shot).
char StatusLetter(const std::string& shot) {
    std::istringstream in(ts::ReadText(shot));
    std::string row;
    for (int n = 1; n <= 25 && std::getline(in, row); ++n) {
    }
    return row.size() >= 38 ? row[37] : ' ';
}

// Where the ball starts in the game's first tick: "x y".
std::string FirstPosition(const std::string& trace) {
    const auto ticks = ts::ReadTrace(trace);
    if (ticks.empty()) return "no trace";
    std::ostringstream position;
    position << ticks.front().x << " " << ticks.front().y;
    return position.str();
}

std::vector<std::string> Without(std::vector<std::string> names,
                                 const std::vector<std::string>& gone) {
    for (const std::string& g : gone) std::erase(names, g);
    return names;
}

TEST(TwoSpellings, TheEditorReloadsWhatItSavedAndTheGamePlaysIt) {
    const ScratchFolder folder("two-spellings");
    ts::LayOutFixture(folder.path());
    // Both start with block 13 (key "-", never a start) at the cursor; each
    // has its own start block elsewhere.
    const ts::Bytes small = RackWith({{1, 1, 13}, {30, 10, 2}});
    ts::WriteFile(folder / "rack1.rbl", small);
    ts::WriteFile(folder / "RACK1.rbl", RackWith({{1, 1, 13}, {20, 5, 2}}));
    const auto edit =
        ts::RunHeadless(ts::TileforgBinary(), folder.path(),
                        std::string(StartEditor) +
                            "shot start.txt\n"
                            "type b\nkey Left\nkey Ctrl+S\nwait 1\n"  // block 2, saved
                            "type x\nkey Left\nwait 1\nshot unsaved.txt\n"
                            "key Ctrl+L\nwait 1\nkey n\nwait 1\nshot reloaded.txt\n"
                            "key Ctrl+X\nwait 2\n");
    ASSERT_EQ(edit.status, 0) << edit.output;
    EXPECT_EQ(StatusLetter(folder / "start.txt"), '-');
    EXPECT_EQ(StatusLetter(folder / "unsaved.txt"), 'X');
    EXPECT_EQ(StatusLetter(folder / "reloaded.txt"), 'B') << "the reload shows the saved edit";
    // One file holds the edit, the other spelling is untouched.
    const ts::Bytes saved = ts::ReadBytes(folder / "RACK1.rbl");
    ASSERT_EQ(saved.size(), 2525u);
    EXPECT_EQ(StoredCell(saved, 1, 1), 2);
    EXPECT_EQ(StoredCell(saved, 20, 5), 2);
    EXPECT_EQ(ts::ReadBytes(folder / "rack1.rbl"), small);

    // The game asks for "rack1.rbl" and plays the saved rack: its start block
    // is the edited cell (1, 1).
    const auto play = ts::RunHeadless(ts::TumbixBinary(), folder.path(), PlayGame,
                                      {"--trace", "trace.txt", "--seed", "1"});
    EXPECT_EQ(FirstPosition(folder / "trace.txt"), "13 13") << play.output;
}

TEST(TwoSpellings, CopyAndSwapUseTheSameFilesAsLoadAndSave) {
    const ScratchFolder folder("two-spellings-swap");
    ts::LayOutFixture(folder.path());
    // Each file has its start block somewhere else.
    const ts::Bytes small1 = RackWith({{30, 10, 2}}), small2 = RackWith({{10, 20, 2}});
    ts::WriteFile(folder / "rack1.rbl", small1);
    ts::WriteFile(folder / "RACK1.rbl", RackWith({{20, 5, 2}}));
    ts::WriteFile(folder / "rack2.rbl", small2);
    ts::WriteFile(folder / "RACK2.rbl", RackWith({{15, 15, 2}}));
    const auto edit = ts::RunHeadless(ts::TileforgBinary(), folder.path(),
                                      std::string(StartEditor) +
                                          "key Ctrl+C\nwait 1\ntype 2\nkey Enter\nwait 1\n"
                                          "type b\nkey Ctrl+S\nwait 1\n"
                                          "key Ctrl+W\nwait 1\ntype 2\nkey Enter\nwait 1\n"
                                          "key Ctrl+X\nwait 2\n");
    ASSERT_EQ(edit.status, 0) << edit.output;
    // Copied from RACK2.rbl, edited and saved, then swapped with rack 2.
    EXPECT_EQ(ts::ReadBytes(folder / "RACK1.rbl"), RackWith({{15, 15, 2}}));
    EXPECT_EQ(ts::ReadBytes(folder / "RACK2.rbl"), RackWith({{1, 1, 2}, {15, 15, 2}}));
    EXPECT_EQ(ts::ReadBytes(folder / "rack1.rbl"), small1);
    EXPECT_EQ(ts::ReadBytes(folder / "rack2.rbl"), small2);
    ts::RunHeadless(ts::TumbixBinary(), folder.path(), PlayGame,
                    {"--trace", "trace.txt", "--seed", "1"});
    EXPECT_EQ(FirstPosition(folder / "trace.txt"), "111 111");
}

// A dangling RACK1.rbl beside a good rack1.rbl does not hide it: the editor
// shows, saves and names rack1.rbl, the game plays it, and no save goes out
// through the link into the folder it names.
TEST(TwoSpellings, ADanglingLinkIsPassedOverForTheFileBesideIt) {
    const ScratchFolder folder("dangling-spelling");
    ts::LayOutFixture(folder.path());
    fs::create_directory(folder / "elsewhere");
    fs::create_symlink(folder / "elsewhere/rack.rbl", folder / "RACK1.rbl");
    ts::WriteFile(folder / "rack1.rbl", RackWith({{1, 1, 13}, {30, 10, 2}}));
    const auto edit = ts::RunHeadless(ts::TileforgBinary(), folder.path(),
                                      std::string(StartEditor) +
                                          "shot start.txt\ntype b\nkey Left\nkey Ctrl+S\nwait 1\n"
                                          "key Ctrl+X\nwait 2\n");
    ASSERT_EQ(edit.status, 0) << edit.output;
    EXPECT_EQ(StatusLetter(folder / "start.txt"), '-');
    EXPECT_EQ(ts::ReadBytes(folder / "rack1.rbl"), RackWith({{1, 1, 2}, {30, 10, 2}}));
    EXPECT_TRUE(fs::is_symlink(folder / "RACK1.rbl"));
    EXPECT_TRUE(fs::is_empty(folder / "elsewhere"));
    const auto play = ts::RunHeadless(ts::TumbixBinary(), folder.path(), PlayGame,
                                      {"--trace", "trace.txt", "--seed", "1"});
    EXPECT_EQ(FirstPosition(folder / "trace.txt"), "13 13") << play.output;
}

TEST(LinkedRacks, EditorSavesWriteThroughTheLinksAndKeepThem) {
    const ScratchFolder top("linked-racks");
    const std::string play = top / "play", shared = top / "shared";
    fs::create_directories(play);
    fs::create_directories(shared);
    ts::LayOutFixture(play);
    ts::WriteFile(shared + "/rack1.rbl", RackWith({{20, 5, 2}}));
    fs::create_symlink("../shared/rack1.rbl", play + "/RACK1.rbl");
    // Rack 2's shared copy does not exist yet: the save makes it.
    fs::create_symlink(shared + "/rack2.rbl", play + "/rack2.rbl");
    const auto edit = ts::RunHeadless(ts::TileforgBinary(), play,
                                      std::string(StartEditor) +
                                          "type b\nkey Left\nkey Ctrl+S\nwait 1\n"
                                          "key PgDn\nwait 1\ntype n\nkey Ctrl+S\nwait 1\n"
                                          "key Ctrl+X\nwait 2\n");
    ASSERT_EQ(edit.status, 0) << edit.output;
    EXPECT_EQ(fs::read_symlink(play + "/RACK1.rbl"), "../shared/rack1.rbl");
    EXPECT_EQ(fs::read_symlink(play + "/rack2.rbl"), shared + "/rack2.rbl");
    const ts::Bytes one = ts::ReadBytes(shared + "/rack1.rbl");
    const ts::Bytes two = ts::ReadBytes(shared + "/rack2.rbl");
    ASSERT_EQ(one.size(), 2525u);
    ASSERT_EQ(two.size(), 2525u);
    EXPECT_EQ(StoredCell(one, 1, 1), 2);
    EXPECT_EQ(StoredCell(one, 20, 5), 2);
    EXPECT_EQ(StoredCell(two, 1, 1), 3);
    EXPECT_EQ(Entries(shared), (std::vector<std::string>{"rack1.rbl", "rack2.rbl"}));
    EXPECT_EQ(Without(Entries(play), {"script.keys"}),
              (std::vector<std::string>{"00000001.rgb", "RACK1.rbl", "TUMBIX.CFG", "TUMBIX.HSC",
                                        "TUMBIX.INS", "TUMBIX.VGA", "TUMBIXH.VGA", "ground.dat",
                                        "rack2.rbl"}));
    // And the game plays the shared rack through the link.
    ts::RunHeadless(ts::TumbixBinary(), play, PlayGame, {"--trace", "trace.txt", "--seed", "1"});
    EXPECT_EQ(FirstPosition(play + "/trace.txt"), "13 13");
}

TEST(Shots, AreWrittenWholeThroughTheOneWriter) {
    const ScratchFolder folder("shots");
    ts::LayOutFixture(folder.path());
    fs::create_directory(folder / "kept");
    fs::create_symlink("kept/title.png", folder / "linked.png");
    const auto before = Entries(folder.path());
    const auto run = ts::RunHeadless(ts::TumbixBinary(), folder.path(),
                                     "key Enter\nwait 4\nshot title.png\nshot title.txt\n"
                                     "shot linked.png\nshot nowhere/x.png\nquit\n");
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.output.find("cannot write the shot nowhere/x.png"), std::string::npos)
        << run.output;
    // The shot through the link lands at its end; nothing else is left.
    EXPECT_EQ(fs::read_symlink(folder / "linked.png"), "kept/title.png");
    EXPECT_EQ(ts::ReadBytes(folder / "kept/title.png"), ts::ReadBytes(folder / "title.png"));
    EXPECT_EQ(Entries(folder / "kept"), std::vector<std::string>{"title.png"});
    std::vector<std::string> now = before;
    now.insert(now.end(), {"script.keys", "title.png", "title.txt"});
    std::sort(now.begin(), now.end());
    EXPECT_EQ(Entries(folder.path()), now);
}

// Starts the editor headless in `dir` on its own, so that it can be killed by
// its process id.
pid_t StartEditorProcess(const std::string& dir, const std::string& script) {
    ts::WriteText(dir + "/script.keys", script);
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        execl(ts::TileforgBinary(), ts::TileforgBinary(), "--headless", "--keys", "script.keys",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

TEST(KilledSaves, NeverLeaveAStrayFileOrAHalfWrittenRack) {
    constexpr int Kills = 30;
    const ScratchFolder folder("killed-saves");
    ts::LayOutFixture(folder.path());
    ts::WriteFile(folder / "RACK1.rbl", RackWith({{1, 1, 13}, {5, 5, 2}}));
    ts::WriteText(folder / "script.keys", "");
    const std::vector<std::string> expected = Entries(folder.path());
    // Saves one after the other, cell (1, 1) turning between blocks 2 and 3.
    std::string script = StartEditor;
    for (int i = 0; i < 200; ++i)
        script +=
            "type b\nkey Left\nkey Ctrl+S\nwait 0.01\ntype n\nkey Left\nkey Ctrl+S\nwait 0.01\n";
    std::mt19937 random(2024);
    int strayBeforeNextStart = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const pid_t editor = StartEditorProcess(folder.path(), script);
        ASSERT_GT(editor, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(40 + random() % 360));
        ::kill(editor, SIGKILL);
        int status = 0;
        waitpid(editor, &status, 0);
        // The rack is the old one or a saved one, whole.
        const ts::Bytes rack = ts::ReadBytes(folder / "RACK1.rbl");
        ASSERT_EQ(rack.size(), 2525u);
        EXPECT_EQ(rack, RackWith({{1, 1, StoredCell(rack, 1, 1)}, {5, 5, 2}}));
        EXPECT_TRUE(StoredCell(rack, 1, 1) == 13 || StoredCell(rack, 1, 1) == 2 ||
                    StoredCell(rack, 1, 1) == 3);
        strayBeforeNextStart += static_cast<int>(Entries(folder.path()).size() - expected.size());
        // The next start of either program leaves nothing of the killed save.
        ts::RunHeadless(ts::TumbixBinary(), folder.path(), "quit\n");
        EXPECT_EQ(Entries(folder.path()), expected);
    }
    RecordProperty("stray_before_next_start", strayBeforeNextStart);
}

TEST(KilledSaves, TheNextStartSparesHeldTemporariesAndOtherProgramsFiles) {
    const ScratchFolder folder("held-temporary");
    ts::LayOutFixture(folder.path());
    const std::string held = folder / ".RACK1.rbl.tumbix-saving-Held01";
    const std::string stale = folder / ".RACK2.rbl.tumbix-saving-Stale1";
    // Other programs' hidden files, in the form of their own temporaries.
    const std::string others[] = {folder / ".diary.saving-backup",
                                  folder / ".thesis.tex.saving-draft2",
                                  folder / ".RACK3.rbl.saving-Ab12Cd"};
    ts::WriteText(held, "being written");
    ts::WriteText(stale, "left by a kill");
    for (const std::string& other : others) ts::WriteText(other, "not ours");
    // The test stands for a program that is writing RACK1.rbl right now.
    const int writer = open(held.c_str(), O_RDWR);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(flock(writer, LOCK_EX), 0);
    ts::RunHeadless(ts::TileforgBinary(), folder.path(), "quit\n");
    EXPECT_TRUE(fs::exists(held));
    EXPECT_FALSE(fs::exists(stale));
    close(writer);
    ts::RunHeadless(ts::TumbixBinary(), folder.path(), "quit\n");
    EXPECT_FALSE(fs::exists(held));
    for (const std::string& other : others) EXPECT_EQ(ts::ReadText(other), "not ours") << other;
}

TEST(Messages, AScriptThatCannotBeReadStopsTheRunBeforeItStarts) {
    const ScratchFolder folder("unreadable-script");
    fs::create_directory(folder / "keys");
    ts::WriteText(folder / "file", "");
    ts::WriteText(folder / "locked.keys", "quit\n");
    fs::permissions(folder / "locked.keys", fs::perms::none);
    // A script is held whole: past 4 MiB it is refused, so that a pipe or a
    // device that never ends (/dev/zero) is not read until memory runs out.
    ts::WriteText(folder / "huge.keys", "quit\n");
    fs::resize_file(folder / "huge.keys", (4u << 20) + 1);
    const struct {
        const char* script;
        const char* fault;
        const char* feed = "";  // a command whose output the program reads as its script
    } cases[] = {
        {"keys", "Path/File access error"},
        {"keys/", "Path/File access error"},
        {"missing.keys", "File not found"},
        {"file/inside.keys", "Path not found"},
        {"locked.keys", "Path/File access error"},
        {"huge.keys", "File too large"},
        {"/dev/stdin", "File too large", "head -c 5M /dev/zero 2>/dev/null | "},
    };
    const auto before = Entries(folder.path());
    for (const char* program : {"tumbix", "tileforg"}) {
        const std::string binary = program[1] == 'u' ? ts::TumbixBinary() : ts::TileforgBinary();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(program) + " --keys " + c.script);
            if (std::string(c.script) == "locked.keys" && geteuid() == 0)
                continue;  // root reads it
            const auto run =
                ts::RunShellCommand("cd '" + folder.path() + "' && " + c.feed + "timeout 20 '" +
                                    binary + "' --headless --keys '" + c.script + "'");
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.output, std::string(program) + ": cannot read the input script " +
                                      c.script + ": " + c.fault + "\n");
        }
    }
    EXPECT_EQ(Entries(folder.path()), before);  // nothing started, nothing written
}

// A text file that is a folder, a pipe, a link to a device or unreadable: one
// message in both programs, status 1, and the entry stays as it was.
TEST(Messages, TextFilesThatAreNoOrdinaryFiles) {
    const char* const Menus =
        "key Enter\nwait 1\ntype 3\nkey Enter\nwait 1\ntype 1\nkey Enter\nwait 2\n";
    const struct {
        const char* program;
        const char* file;
        const char* script;
    } uses[] = {
        {"tumbix", "TUMBIX.HSC", "key Enter\nwait 4\n"},
        {"tumbix", "TUMBIX.INS", "key Enter\nwait 4\nkey F1\nwait 2\n"},
        // Not an ordinary file, it counts as missing: the menus come, and their answers cannot be
        // kept.
        {"tumbix", "TUMBIX.CFG", Menus},
        {"tileforg", "TUMBIX.CFG", Menus},
    };
    enum Kind { Folder, Pipe, DeviceLink, Unreadable };
    for (const auto& use : uses) {
        for (Kind kind : {Folder, Pipe, DeviceLink, Unreadable}) {
            SCOPED_TRACE(std::string(use.program) + " " + use.file + " kind " +
                         std::to_string(kind));
            if (kind == Unreadable && geteuid() == 0) continue;  // root reads it
            const ScratchFolder folder("special-text");
            ts::LayOutFixture(folder.path());
            const std::string path = folder / use.file;
            fs::remove(path);
            if (kind == Folder) fs::create_directory(path);
            if (kind == Pipe) {
                ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
            }
            if (kind == DeviceLink) fs::create_symlink("/dev/null", path);
            if (kind == Unreadable) {
                ts::WriteText(path, "VGA NONE\r\n");
                fs::permissions(path, fs::perms::none);
            }
            const std::string binary =
                use.program[1] == 'u' ? ts::TumbixBinary() : ts::TileforgBinary();
            const auto run = ts::RunHeadless(binary, folder.path(), use.script);
            EXPECT_EQ(run.status, 1) << run.output;
            EXPECT_NE(run.output.find(std::string("Path/File access error ") + use.file),
                      std::string::npos)
                << run.output;
            const fs::file_type type = fs::symlink_status(path).type();
            EXPECT_EQ(type, kind == Folder       ? fs::file_type::directory
                            : kind == Pipe       ? fs::file_type::fifo
                            : kind == DeviceLink ? fs::file_type::symlink
                                                 : fs::file_type::regular);
        }
    }
}

}  // namespace
