// A copy of unsaved work, kept when the editor was told to end, offered back
// when its rack is next loaded: taken, left for later, or found damaged.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor_script.h"

namespace ts = testing_support;
using namespace editor_script;

namespace {

TEST(RecoveredCopy, IsOfferedWhenItsRackIsLoaded) {
    const auto saved = StoredWith({{2, 2, 20}});
    const auto kept = StoredWith({{1, 1, 19}, {2, 2, 20}});
    const auto savedFile = ts::RackFile([&] {
        std::vector<int16_t> grid(saved);
        grid.push_back(0);
        return grid;
    }());
    const auto keptFile = ts::RackFile([&] {
        std::vector<int16_t> grid(kept);
        grid.push_back(0);
        return grid;
    }());
    const struct {
        const char* name;
        const char* rack;     // the rack whose copy is kept
        const char* reach;    // keys that load it after the start
        const char* answers;  // to the offer and after it
        bool rackTakesCopy;   // the rack file holds the copy afterwards
        bool copyStays;
    } cases[] = {
        {"taken and saved", "1", "", "key y\nwait 1\nkey Ctrl+S\nwait 1\nkey Ctrl+X\n", true,
         false},
        {"taken, not saved", "1", "", "key y\nwait 1\nkey Ctrl+X\nwait 1\nkey n\n", false, true},
        {"left for later", "1", "", "key n\nwait 1\nkey Ctrl+X\n", false, true},
        {"on another rack, taken and saved", "2", "key PgDn\nwait 1\n",
         "key y\nwait 1\nkey Ctrl+S\nwait 1\nkey Ctrl+X\n", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ts::TempDir dir = FixtureDir("editor-recovered");
        const std::string rackFile = dir + "/RACK" + c.rack + ".rbl";
        ts::WriteFile(rackFile, savedFile);
        ts::WriteFile(rackFile + ".save", keptFile);
        const auto run =
            RunEditor(dir, std::string(Start) + c.reach + "shot offer.txt\n" + c.answers);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(
            ShotShows(dir + "/offer.txt", std::string("kept in RACK") + c.rack + ".rbl.save"))
            << ts::ReadText(dir + "/offer.txt");
        EXPECT_EQ(StoredCells(rackFile), c.rackTakesCopy ? kept : saved);
        EXPECT_EQ(ts::FileExistsAt(rackFile + ".save"), c.copyStays);
        if (c.copyStays) {
            EXPECT_EQ(ts::ReadBytes(rackFile + ".save"), keptFile);
        }
    }
}

TEST(RecoveredCopy, ADamagedCopyIsNamedAndTheRackStays) {
    const ts::TempDir dir = FixtureDir("editor-recovered-damaged");
    ts::WriteText(dir + "/RACK1.rbl.save", "ABCDEFGH");
    const auto run = RunEditor(dir, std::string(Start) +
                                        "key y\nwait 1\nshot damaged.txt\n"
                                        "key o\nwait 1\nkey Ctrl+X\n");
    EXPECT_EQ(run.status, 0) << run.output;  // nothing unsaved: no question on the way out
    // The box's two lines stand over what the offer's box left in the text grid.
    const std::string shown = ts::ReadText(dir + "/damaged.txt");
    EXPECT_TRUE(ShotShows(dir + "/damaged.txt", "Input past end of file:")) << shown;
    EXPECT_NE(shown.find("RACK1.rbl.save"), std::string::npos) << shown;
    EXPECT_EQ(ts::ReadText(dir + "/RACK1.rbl.save"), "ABCDEFGH");
    EXPECT_EQ(RackFileCount(dir), 1);
}

}  // namespace
