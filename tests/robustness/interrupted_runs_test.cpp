// The real programs interrupted by signals at awkward moments and run beside
// each other in one folder, started headless by process id: every file in the
// folder is checked afterwards.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "support/program_process.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
namespace ts = testing_support;
using Files = std::map<std::string, ts::Bytes>;

// The disk question answered, the help screen closed: the editor edits rack 1.
const char* const StartEditing = "key Enter\nwait 1\nkey Space\nwait 5\n";

// A fixture folder, removed at the end whatever the outcome.
struct Folder {
    Folder() : folder("interrupted"), path(folder.Path()) { ts::LayOutFixture(path); }
    ts::TempDir folder;
    std::string operator/(const std::string& name) const { return path + "/" + name; }
    // Every file but the scripts, with its bytes.
    Files Contents() const {
        Files files;
        for (const auto& entry : fs::directory_iterator(path)) {
            const std::string name = entry.path().filename();
            const bool script =
                name == "script.keys" || (name.starts_with("held") && name.ends_with(".keys"));
            if (!script)
                files[name] = entry.is_regular_file() ? ts::ReadBytes(entry.path()) : ts::Bytes{};
        }
        return files;
    }
    std::string path;
};

std::string Names(const Files& files) {
    std::string names;
    for (const auto& [name, bytes] : files) names += name + " ";
    return names;
}

// The cells of a rack file, empty when it is not a whole rack file.
std::vector<int16_t> RackCells(const ts::Bytes& file) {
    if (file.size() != 2525 || (file[5] | file[6] << 8) != 2518) return {};
    std::vector<int16_t> cells;
    for (size_t i = 7; i + 1 < file.size(); i += 2)
        cells.push_back(static_cast<int16_t>(file[i] | file[i + 1] << 8));
    return cells;
}

std::string SignalName(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
        case SIGKILL:
            return "SIGKILL";
        case SIGUSR1:
            return "SIGUSR1";
    }
    return std::to_string(signal);
}

std::string Sequence(const std::vector<int>& signals) {
    std::string text;
    for (int s : signals) text += SignalName(s) + " ";
    return text;
}

// However the editor ends at its start-up menus, no file changes: the
// high-score table was never moved or hidden.
TEST(InterruptedEditor, AtTheMenusNoWayOfEndingChangesAFile) {
    const struct {
        std::vector<int> signals;
        int status;
    } cases[] = {
        {{SIGTERM}, 128 + SIGTERM}, {{SIGHUP}, 128 + SIGHUP},   {{SIGINT}, 0},
        {{SIGKILL}, 128 + SIGKILL}, {{SIGUSR1}, 128 + SIGUSR1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Sequence(c.signals));
        Folder folder;
        const Files before = folder.Contents();
        ts::ProgramProcess editor(ts::TileforgBinary(), folder.path,
                                  "key Enter\nwait 1\nhold\nwait 5\n", {"menus"});
        ASSERT_TRUE(editor.WaitUntilHeld()) << editor.Output();
        for (int signal : c.signals) editor.Signal(signal);
        editor.Release();
        EXPECT_EQ(editor.Wait(), c.status) << editor.Output();
        EXPECT_TRUE(folder.Contents() == before) << Names(folder.Contents());
    }
}

// A game started while an editor sits at its menus finds its table and saves
// a new entry in it; the editor ending afterwards leaves that entry.
TEST(InterruptedEditor, AGameBesideTheMenusFindsAndKeepsItsTable) {
    Folder folder;
    ts::WriteText(folder / "TUMBIX.HSC", "ANN\r\n-1\r\nBEN\r\n-2\r\nCY\r\n-3\r\nDOT\r\n-4\r\n");
    ts::ProgramProcess editor(ts::TileforgBinary(), folder.path,
                              "key Enter\nwait 1\nhold\nkey Enter\nwait 1\nkey Enter\nwait 1\n"
                              "key Space\nwait 5\nkey Ctrl+X\nwait 1\n",
                              {"menus"});
    ASSERT_TRUE(editor.WaitUntilHeld()) << editor.Output();
    EXPECT_TRUE(ts::FileExistsAt(folder / "TUMBIX.HSC"));
    EXPECT_FALSE(ts::FileExistsAt(folder / "TUMBIX.OHS"));
    // The game's first title takes a name into the table of low scores.
    const auto game = ts::RunHeadless(ts::TumbixBinary(), folder.path,
                                      "key Enter\nwait 5\ntype jo\nkey Enter\nwait 0.5\n"
                                      "key Esc\nwait 0.5\nkey y\nwait 0.5\n");
    EXPECT_EQ(game.status, 0) << game.output;
    const std::string played = "JO\r\n0\r\nANN\r\n-1\r\nBEN\r\n-2\r\nCY\r\n-3\r\n";
    EXPECT_EQ(ts::ReadText(folder / "TUMBIX.HSC"), played);
    editor.Release();
    EXPECT_EQ(editor.Wait(), 0) << editor.Output();
    EXPECT_EQ(ts::ReadText(folder / "TUMBIX.HSC"), played);
    EXPECT_FALSE(ts::FileExistsAt(folder / "TUMBIX.OHS"));
}

// Told to end with unsaved changes, the editor writes them beside the rack,
// says where, and ends; a single Ctrl-C asks about them as Ctrl-X does.
TEST(InterruptedEditor, UnsavedWorkIsKeptWhenToldToEnd) {
    const struct {
        std::vector<int> signals;  // one at each hold: the second Ctrl-C at the save question
        bool changes;
        int status;
        bool kept;
    } cases[] = {
        {{SIGTERM}, true, 128 + SIGTERM, true},
        {{SIGHUP}, true, 128 + SIGHUP, true},
        {{SIGINT, SIGINT}, true, 128 + SIGINT, true},
        {{SIGINT, SIGTERM}, true, 128 + SIGTERM, true},
        {{SIGINT}, true, 0, false},  // the save question comes up and is answered NO
        {{SIGTERM}, false, 128 + SIGTERM, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Sequence(c.signals) + (c.changes ? "with changes" : "without changes"));
        Folder folder;
        const Files before = folder.Contents();
        std::string script = StartEditing;
        if (c.changes) script += "type q\nwait 1\n";
        for (size_t i = 0; i < c.signals.size(); ++i) script += "hold\nwait 1\n";
        script += "shot asked.txt\nkey n\nwait 1\n";
        ts::ProgramProcess editor(ts::TileforgBinary(), folder.path, script);
        for (int signal : c.signals) {
            ASSERT_TRUE(editor.WaitUntilHeld()) << editor.Output();
            editor.Signal(signal);
            editor.Release();
        }
        EXPECT_EQ(editor.Wait(), c.status) << editor.Output();
        Files expected = before;
        if (c.kept) {
            const Files after = folder.Contents();
            ASSERT_TRUE(after.count("RACK1.rbl.save")) << Names(after);
            std::vector<int16_t> cells(1259, 0);
            cells[1 + 45 * 1] = 19;  // q is block 19 in set 1
            EXPECT_EQ(RackCells(after.at("RACK1.rbl.save")), cells);
            EXPECT_NE(editor.Output().find("kept in RACK1.rbl.save"), std::string::npos)
                << editor.Output();
            expected["RACK1.rbl.save"] = after.at("RACK1.rbl.save");
        }
        if (c.status == 0) {
            expected["asked.txt"] = ts::ReadBytes(folder / "asked.txt");
            EXPECT_NE(ts::ReadText(folder / "asked.txt").find("save"), std::string::npos);
        }
        EXPECT_TRUE(folder.Contents() == expected) << Names(folder.Contents());
    }
}

// A copy kept earlier and left aside is never overwritten: the next one takes
// the next name. A copy loaded into the grid goes once the grid is kept (the
// grid holds all the copy held), so the next start offers the latest work.
TEST(InterruptedEditor, AnEarlierCopyIsNeverOverwritten) {
    for (const bool loaded : {false, true}) {
        SCOPED_TRACE(loaded ? "the copy loaded" : "the copy left aside");
        Folder folder;
        const std::vector<int16_t> earlierCells(1260, 7);
        const ts::Bytes earlier = ts::RackFile(earlierCells);
        ts::WriteFile(folder / "RACK1.rbl.save", earlier);
        // At the start the editor offers the earlier copy.
        ts::ProgramProcess editor(ts::TileforgBinary(), folder.path,
                                  std::string(StartEditing) + (loaded ? "key y" : "key n") +
                                      "\nwait 1\ntype q\nwait 1\nhold\nwait 1\n");
        ASSERT_TRUE(editor.WaitUntilHeld()) << editor.Output();
        editor.Signal(SIGTERM);
        editor.Release();
        EXPECT_EQ(editor.Wait(), 128 + SIGTERM) << editor.Output();
        if (loaded) {
            // The latest work is made as a new copy, and the one it holds goes.
            std::vector<int16_t> latest(earlierCells.begin(), earlierCells.end() - 1);
            latest[1 + 45] = 19;
            EXPECT_EQ(RackCells(ts::ReadBytes(folder / "RACK1.rbl.save2")), latest);
            EXPECT_FALSE(ts::FileExistsAt(folder / "RACK1.rbl.save"));
            EXPECT_NE(editor.Output().find("kept in RACK1.rbl.save2\n"), std::string::npos)
                << editor.Output();
        } else {
            EXPECT_EQ(ts::ReadBytes(folder / "RACK1.rbl.save"), earlier);
            EXPECT_EQ(RackCells(ts::ReadBytes(folder / "RACK1.rbl.save2"))[1 + 45], 19);
        }
        EXPECT_FALSE(ts::FileExistsAt(folder / "RACK1.rbl"));
    }
}

// The recovered copy is made under a name nothing holds: a link planted at
// RACK1.rbl.save, dangling or not, is neither followed nor replaced, and the
// message names the file really made.
TEST(InterruptedEditor, TheCopyIsNeverWrittenThroughALink) {
    for (const bool dangling : {true, false}) {
        SCOPED_TRACE(dangling ? "a dangling link" : "a link to a file");
        Folder folder;
        const ts::TempDir elsewhere("elsewhere");
        const std::string aim = elsewhere.Path() + "/victim";
        if (!dangling) ts::WriteText(aim, "the victim's own\n");
        fs::create_symlink(aim, folder / "RACK1.rbl.save");
        ts::ProgramProcess editor(ts::TileforgBinary(), folder.path,
                                  std::string(StartEditing) + "type q\nwait 1\nhold\nwait 1\n");
        ASSERT_TRUE(editor.WaitUntilHeld()) << editor.Output();
        editor.Signal(SIGTERM);
        editor.Release();
        EXPECT_EQ(editor.Wait(), 128 + SIGTERM) << editor.Output();
        EXPECT_EQ(fs::read_symlink(folder / "RACK1.rbl.save"), aim);
        EXPECT_EQ(fs::exists(aim), !dangling);
        if (!dangling) {
            EXPECT_EQ(ts::ReadText(aim), "the victim's own\n");
        }
        ASSERT_TRUE(ts::FileExistsAt(folder / "RACK1.rbl.save2"));
        EXPECT_EQ(RackCells(ts::ReadBytes(folder / "RACK1.rbl.save2"))[1 + 45], 19);
        EXPECT_NE(editor.Output().find("kept in RACK1.rbl.save2\n"), std::string::npos)
            << editor.Output();
    }
}

// Two editors on one rack ended at the same moment (a logout) keep a copy
// each, each names its own, and the next start offers both in turn.
TEST(InterruptedEditor, TwoEditorsEndedTogetherKeepACopyEach) {
    constexpr int Trials = 6;
    for (int trial = 0; trial < Trials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        Folder folder;
        // q is block 19, w block 20 in set 1.
        ts::ProgramProcess first(ts::TileforgBinary(), folder.path,
                                 std::string(StartEditing) + "type q\nwait 1\nhold\nwait 1\n");
        ts::ProgramProcess second(ts::TileforgBinary(), folder.path,
                                  std::string(StartEditing) + "type w\nwait 1\nhold\nwait 1\n");
        ASSERT_TRUE(first.WaitUntilHeld()) << first.Output();
        ASSERT_TRUE(second.WaitUntilHeld()) << second.Output();
        first.Signal(SIGHUP);
        second.Signal(SIGHUP);
        first.Release();
        second.Release();
        EXPECT_EQ(first.Wait(), 128 + SIGHUP) << first.Output();
        EXPECT_EQ(second.Wait(), 128 + SIGHUP) << second.Output();
        std::map<std::string, int16_t> kept;  // copy -> the block it holds at (1, 1)
        for (const char* name : {"RACK1.rbl.save", "RACK1.rbl.save2"}) {
            ASSERT_TRUE(ts::FileExistsAt(folder / name)) << name;
            kept[name] = RackCells(ts::ReadBytes(folder / name)).at(1 + 45);
        }
        EXPECT_FALSE(ts::FileExistsAt(folder / "RACK1.rbl.save3"));
        for (const auto* editor : {&first, &second}) {
            const int16_t block = editor == &first ? 19 : 20;
            const std::string& said = editor->Output();
            const size_t at = said.find("kept in RACK1.rbl.save");
            ASSERT_NE(at, std::string::npos) << said;
            const std::string name = said.substr(at + 8, said.find('\n', at) - at - 8);
            EXPECT_EQ(kept[name], block) << name;
        }
    }
    // The next start offers the first copy, then (NO) the second.
    Folder folder;
    ts::WriteFile(folder / "RACK1.rbl.save", ts::RackFile(std::vector<int16_t>(1260, 7)));
    ts::WriteFile(folder / "RACK1.rbl.save2", ts::RackFile(std::vector<int16_t>(1260, 8)));
    const auto run = ts::RunHeadless(ts::TileforgBinary(), folder.path,
                                     "key Enter\nwait 1\nkey Space\nwait 2\nshot one.txt\n"
                                     "key n\nwait 1\nshot two.txt\nkey y\nwait 1\n"
                                     "key Ctrl+S\nwait 1\nkey Ctrl+X\nwait 1\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(ts::ReadText(folder / "one.txt").find("RACK1.rbl.save "), std::string::npos)
        << ts::ReadText(folder / "one.txt");
    EXPECT_NE(ts::ReadText(folder / "two.txt").find("RACK1.rbl.save2"), std::string::npos)
        << ts::ReadText(folder / "two.txt");
    EXPECT_EQ(RackCells(ts::ReadBytes(folder / "RACK1.rbl"))[1 + 45], 8);
    EXPECT_TRUE(ts::FileExistsAt(folder / "RACK1.rbl.save"));
    EXPECT_FALSE(ts::FileExistsAt(folder / "RACK1.rbl.save2"));
}

// Closing the window at a rack-number prompt (a first Ctrl-C) acts at once:
// the prompt goes and the save question comes, as for Ctrl-X. A close that
// comes while the question before the prompt is open (Ctrl-G's save question,
// Ctrl-C's copy question) acts as soon as it is answered: no prompt comes.
TEST(InterruptedEditor, ClosingAtARackNumberPromptActsAtOnce) {
    const struct {
        const char* command;
        const char* question;  // the answer to the question before the prompt, if any
        bool atQuestion;       // the close comes while that question is open
        bool saved;            // the answer saved the change (nothing asked afterwards)
    } cases[] = {
        {"Ctrl+G", "key n", false, false}, {"Ctrl+C", "key y", false, true},
        {"Ctrl+W", "", false, false},      {"Ctrl+G", "key n", true, false},
        {"Ctrl+C", "key y", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + (c.atQuestion ? " at its question" : ""));
        Folder folder;
        std::string script = std::string(StartEditing) + "type q\nwait 1\nkey " + c.command +
                             "\nwait 1\n" + (c.atQuestion ? "hold\nwait 1\n" : "");
        if (*c.question) script += std::string(c.question) + "\nwait 1\n";
        script +=
            std::string(c.atQuestion ? "" : "hold\nwait 1\n") + "shot asked.txt\nkey n\nwait 1\n";
        ts::ProgramProcess editor(ts::TileforgBinary(), folder.path, script);
        ASSERT_TRUE(editor.WaitUntilHeld()) << editor.Output();
        editor.Signal(SIGINT);
        editor.Release();
        EXPECT_EQ(editor.Wait(), 0) << editor.Output();
        const std::string asked = ts::ReadText(folder / "asked.txt");
        EXPECT_EQ(asked.find("MAX"), std::string::npos) << asked;
        // After a save nothing is unsaved, so the editor has ended at once.
        if (!c.saved) {
            EXPECT_NE(asked.find("save"), std::string::npos) << asked;
        }
        EXPECT_EQ(ts::FileExistsAt(folder / "RACK1.rbl"), c.saved);
        EXPECT_FALSE(ts::FileExistsAt(folder / "RACK0.rbl"));
    }
}

// A signal that arrives while a rack is being saved waits for the save: the
// rack file is always whole, no temporary file is left, and what was not yet
// saved is in the recovered copy.
TEST(InterruptedEditor, ASignalDuringSavesLosesNothing) {
    // Five rows of q, each cell saved as it is drawn: after n saves the file
    // holds the first n cells of rows 1 to 5.
    std::string script = StartEditing;
    for (int row = 1; row <= 5; ++row) {
        for (int col = 1; col <= 43; ++col) script += "type q\nkey Ctrl+S\nwait 0.05\n";
        script += "key Down\n";
    }
    const auto filled = [](const std::vector<int16_t>& cells) {
        int n = 0;
        for (int row = 1; row <= 5; ++row)
            for (int col = 1; col <= 43; ++col) {
                if (cells[static_cast<size_t>(col + 45 * row)] != 19) return n;
                ++n;
            }
        return n;
    };
    const Files fixture = Folder().Contents();
    std::mt19937 random(12345);
    int interrupted = 0;
    for (int trial = 0; trial < 12; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        Folder folder;
        ts::ProgramProcess editor(ts::TileforgBinary(), folder.path, script);
        // The first save shows the editor at work; then a while later, the signal.
        for (int i = 0; i < 20000 && !ts::FileExistsAt(folder / "RACK1.rbl"); ++i) usleep(100);
        usleep(trial == 0 ? 0 : static_cast<useconds_t>(random() % 150000));
        editor.Signal(SIGTERM);
        const int status = editor.Wait();
        if (status == 3) continue;  // the script was done first
        EXPECT_EQ(status, 128 + SIGTERM) << editor.Output();
        ++interrupted;
        const Files after = folder.Contents();
        for (const auto& [name, bytes] : after) {
            if (name == "RACK1.rbl" || name == "RACK1.rbl.save") continue;
            EXPECT_TRUE(fixture.count(name) && fixture.at(name) == bytes) << name;
        }
        const std::vector<int16_t> saved = RackCells(after.at("RACK1.rbl"));
        ASSERT_EQ(saved.size(), 1259u) << "the rack file is not whole";
        const int savedCells = filled(saved);
        int cells = 0;
        for (int16_t v : saved) cells += v != 0;
        EXPECT_EQ(cells, savedCells) << "only a run of q from the first cell";
        if (after.count("RACK1.rbl.save")) {
            const std::vector<int16_t> kept = RackCells(after.at("RACK1.rbl.save"));
            ASSERT_EQ(kept.size(), 1259u);
            EXPECT_EQ(filled(kept), savedCells + 1) << "the one cell drawn since the last save";
        }
    }
    EXPECT_GT(interrupted, 0);
}

}  // namespace
