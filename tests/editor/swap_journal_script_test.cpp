// Ctrl-W killed at each of its file events: the journal written first, the
// scratch rack, the other rack, the current rack, the journal's removal. At
// every one both racks are on disk (as rack files or in the journal), and the
// next start finishes the swap and says so. A journal that is damaged, or
// that cannot be carried out, leaves every rack as it is.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "editor_script.h"
#include "support/file_events.h"

namespace fs = std::filesystem;
namespace ts = testing_support;
using namespace editor_script;

namespace {

const char* const SwapFiles = "RACK0.rbl,RACK1.rbl,RACK2.rbl,TUMBIX.SWP";
// Block 19 drawn at (1, 1) of rack 1, left unsaved, then rack 1 swapped with 2.
const char* const DrawAndSwap = "type q\nkey Ctrl+W\nwait 1\ntype 2\nkey Enter\nwait 1\n";
const char* const Finished =
    "A swap of racks 1 and 2 was cut short when the editor was stopped. It has now been finished.";

std::vector<int16_t> Pattern(int16_t base) {
    std::vector<int16_t> grid(1260, 0);
    for (int row = 1; row <= 25; ++row)
        for (int col = 1; col <= 43; ++col)
            grid[static_cast<size_t>(col + 45 * row)] =
                static_cast<int16_t>(base + (col * 3 + row) % 40);
    return grid;
}

std::vector<int16_t> Stored(std::vector<int16_t> grid) {
    grid.resize(1259);
    return grid;
}

// Racks 1 and 2 and an older scratch rack, which a finished swap must not use.
struct SwapFolder {
    SwapFolder() : dir(FixtureDir("editor-swap-kill")) {
        ts::WriteFile(dir + "/rack1.rbl", ts::RackFile(first));
        ts::WriteFile(dir + "/rack2.rbl", ts::RackFile(second));
        ts::WriteFile(dir + "/RACK0.rbl", ts::RackFile(Pattern(90)));
        edited[46] = 19;
    }
    // Whatever was left half-written beside the files (hidden temporaries).
    int HiddenFiles() const {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(dir.Path()))
            if (entry.path().filename().string()[0] == '.') ++count;
        return count;
    }
    ts::TempDir dir;
    std::vector<int16_t> first = Pattern(1), second = Pattern(50), edited = Pattern(1);
};

TEST(SwapJournal, AKillAtAnyStepOfTheSwapLosesNeitherRack) {
    const struct {
        int killAt;  // the file event the editor dies at; 0 for none
        bool journalLeft;
        bool swapped;  // after the next start
    } cases[] = {
        {1, false, false},  // before the journal is in place: nothing has changed
        {2, true, true},    // before the scratch rack
        {3, true, true},    // before the other rack
        {4, true, true},    // before the current rack
        {5, true, true},    // before the journal goes
        {0, false, true},   // not killed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.killAt);
        SwapFolder f;
        const std::string dir = f.dir;
        {
            const ts::SignalAtFileEvent kill(SwapFiles, c.killAt == 0 ? 99 : c.killAt, SIGKILL);
            const auto run = RunEditor(dir, std::string(Start) + DrawAndSwap + "key Ctrl+X\n");
            EXPECT_EQ(run.status, c.killAt == 0 ? 0 : 137) << run.output;
        }
        EXPECT_EQ(ts::FileExistsAt(dir + "/TUMBIX.SWP"), c.journalLeft);
        if (!c.journalLeft) {
            // Both racks as rack files: as they were, or swapped.
            EXPECT_EQ(StoredCells(dir + "/rack1.rbl"), Stored(c.swapped ? f.second : f.first));
        }

        const auto next =
            RunEditor(dir, std::string(Start) + "shot note.txt\n" +
                               (c.journalLeft ? "key o\nwait 1\n" : "") + "key Ctrl+X\n");
        EXPECT_EQ(next.status, 0) << next.output;
        EXPECT_EQ(ShotShows(dir + "/note.txt", Finished), c.journalLeft)
            << ts::ReadText(dir + "/note.txt");
        EXPECT_FALSE(ts::FileExistsAt(dir + "/TUMBIX.SWP"));
        EXPECT_EQ(StoredCells(dir + "/rack1.rbl"), Stored(c.swapped ? f.second : f.first));
        EXPECT_EQ(StoredCells(dir + "/rack2.rbl"), Stored(c.swapped ? f.edited : f.second));
        if (c.swapped) {
            EXPECT_EQ(StoredCells(dir + "/RACK0.rbl"), Stored(f.edited));
        }
        EXPECT_EQ(f.HiddenFiles(), 0);
    }
}

// A journal the editor cannot carry out (a rack file it may not replace)
// stops the editor with the reason, every rack and the journal as they were;
// once the file may be written, the next start finishes the swap.
TEST(SwapJournal, ASwapThatCannotBeFinishedStopsTheEditorAndKeepsTheJournal) {
    SwapFolder f;
    const std::string dir = f.dir;
    {
        const ts::SignalAtFileEvent kill(SwapFiles, 3, SIGKILL);
        RunEditor(dir, std::string(Start) + DrawAndSwap);
    }
    ASSERT_TRUE(ts::FileExistsAt(dir + "/TUMBIX.SWP"));
    const ts::Bytes journal = ts::ReadBytes(dir + "/TUMBIX.SWP");
    fs::permissions(dir + "/rack2.rbl", fs::perms::owner_read);
    const auto stuck = RunEditor(dir, Start);
    EXPECT_EQ(stuck.status, 1) << stuck.output;
    EXPECT_NE(stuck.output.find("cannot be finished"), std::string::npos) << stuck.output;
    EXPECT_NE(stuck.output.find("Both racks are kept in TUMBIX.SWP"), std::string::npos);
    EXPECT_EQ(ts::ReadBytes(dir + "/TUMBIX.SWP"), journal);
    EXPECT_EQ(StoredCells(dir + "/rack2.rbl"), Stored(f.second));

    fs::permissions(dir + "/rack2.rbl", fs::perms::owner_read | fs::perms::owner_write);
    const auto next = RunEditor(dir, std::string(Start) + "shot note.txt\nkey o\nwait 1\n");
    EXPECT_TRUE(ShotShows(dir + "/note.txt", Finished)) << ts::ReadText(dir + "/note.txt");
    EXPECT_EQ(StoredCells(dir + "/rack1.rbl"), Stored(f.second));
    EXPECT_EQ(StoredCells(dir + "/rack2.rbl"), Stored(f.edited));
}

TEST(SwapJournal, ADamagedJournalIsNamedAndChangesNoRack) {
    const struct {
        const char* name;
        ts::Bytes bytes;
        const char* fault;
    } cases[] = {
        {"not a memory image", {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}, "Bad file format"},
        {"cut short", {0xFD, 0, 0, 0, 0, 0xB0, 0x13, 1, 0, 2, 0}, "Input past end of file"},
        {"a rack beyond 99",
         [] {
             ts::Bytes data(5040, 0);
             data[0] = 1;
             data[2] = 100;
             return ts::MemoryImage(data);
         }(),
         "Bad file format"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SwapFolder f;
        const std::string dir = f.dir;
        ts::WriteFile(dir + "/TUMBIX.SWP", c.bytes);
        const auto run =
            RunEditor(dir, std::string(Start) + "shot note.txt\nkey o\nwait 1\n" + "key Ctrl+X\n");
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(ShotShows(dir + "/note.txt", std::string(c.fault) + ": TUMBIX.SWP."))
            << ts::ReadText(dir + "/note.txt");
        EXPECT_TRUE(ShotShows(dir + "/note.txt", "no rack was changed."));
        EXPECT_EQ(ts::ReadBytes(dir + "/TUMBIX.SWP"), c.bytes);
        EXPECT_EQ(StoredCells(dir + "/rack1.rbl"), Stored(f.first));
        EXPECT_EQ(StoredCells(dir + "/rack2.rbl"), Stored(f.second));
    }
}

}  // namespace
