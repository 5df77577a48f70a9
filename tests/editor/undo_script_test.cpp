// Undo and redo in the real editor: what the keys leave in the grid is what
// Ctrl-S writes, and the changed mark follows the grid against its file.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <ostream>

#include "editor_script.h"

namespace ts = testing_support;
using namespace editor_script;

namespace {

struct UndoCase {
    const char* name;
    const char* keys;  // script lines after the start; Ctrl+S and Ctrl+X follow
    std::vector<Cell> cells;
};

const UndoCase UndoCases[] = {
    {"the last block", "type QWE\nkey Ctrl+Z\n", {{1, 1, 19}, {2, 1, 20}}},
    {"two back and one again", "type QWE\nkey Ctrl+Z Ctrl+Z Ctrl+Y\n", {{1, 1, 19}, {2, 1, 20}}},
    {"a new change drops the redo",
     "type QW\nkey Ctrl+Z\ntype E\nkey Ctrl+Y\n",
     {{1, 1, 19}, {3, 1, 21}}},
    {"more undos than changes", "type Q\nkey Ctrl+Z Ctrl+Z Ctrl+Z Ctrl+Y\n", {{1, 1, 19}}},
    {"an erase", "type QW\nkey Home Space Ctrl+Z\n", {{1, 1, 19}, {2, 1, 20}}},
    {"a scroll", "type Q\nkey 0 ( Ctrl+Z\n", {{2, 1, 19}}},
    {"a scroll undone and done again", "type Q\nkey 0 Ctrl+Z Ctrl+Y\n", {{2, 1, 19}}},
    {"back past a save", "type Q\nkey Ctrl+S\nwait 1\ntype W\nkey Ctrl+Z Ctrl+Z\n", {}},
    {"a reload",
     "type Q\nkey Ctrl+S\nwait 1\ntype W\nkey Ctrl+L\nwait 1\nkey n\nwait 1\nkey Ctrl+Z\n",
     {{1, 1, 19}, {2, 1, 20}}},
    {"a copy",
     "type Q\nkey PgDn\nwait 1\nkey y\nwait 1\ntype WE\nkey Ctrl+S\nwait 1\nkey PgUp\nwait 1\n"
     "key Ctrl+C\nwait 1\ntype 2\nkey Enter\nwait 1\nkey Ctrl+Z\n",
     {{1, 1, 19}}},
};

void PrintTo(const UndoCase& c, std::ostream* out) {
    *out << c.name;
}

class UndoScript : public ::testing::TestWithParam<UndoCase> {};

TEST_P(UndoScript, LeavesTheGridThatIsSaved) {
    const UndoCase& c = GetParam();
    const ts::TempDir dir = FixtureDir("editor-undo");
    const auto run =
        RunEditor(dir, std::string(Start) + c.keys + "key Ctrl+S\nwait 1\nkey Ctrl+X\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(StoredCells(dir + "/RACK1.rbl"), StoredWith(c.cells));
}

INSTANTIATE_TEST_SUITE_P(Keys, UndoScript, ::testing::ValuesIn(UndoCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST(UndoScript, AllUndoneTheEditorLeavesWithoutAsking) {
    const ts::TempDir dir = FixtureDir("editor-undo-leave");
    // Esc must end the run at once: a question would take the "y" and save.
    const auto run = RunEditor(dir, std::string(Start) +
                                        "type QW\nkey Ctrl+Z Ctrl+Z Esc\nwait 1\n"
                                        "key y\nwait 1\nshot left.txt\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(std::filesystem::exists(dir + "/RACK1.rbl"));
}

TEST(UndoScript, RedoneTheEditorAsksAgain) {
    const ts::TempDir dir = FixtureDir("editor-redo-leave");
    const auto run = RunEditor(dir, std::string(Start) +
                                        "type QW\nkey Ctrl+Z Ctrl+Y Esc\nwait 1\n"
                                        "key y\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(StoredCells(dir + "/RACK1.rbl"), StoredWith({{1, 1, 19}, {2, 1, 20}}));
}

// A recovered copy taken, on the first rack or one loaded later, is the
// first step of the rack's history: undone, the grid is the file again and
// the editor leaves without asking, the copy kept for later.
TEST(UndoScript, ARecoveredCopyTakenCanBeUndone) {
    for (const char* rack : {"1", "2"}) {
        SCOPED_TRACE(rack);
        const ts::TempDir dir = FixtureDir("editor-undo-recovered");
        std::vector<int16_t> kept = StoredWith({{1, 1, 19}});
        kept.push_back(0);
        const std::string rackFile = dir + "/RACK" + rack + ".rbl";
        ts::WriteFile(rackFile + ".save", ts::RackFile(kept));
        const std::string reach = std::string(rack) == "1" ? "" : "key PgDn\nwait 1\n";
        const auto run = RunEditor(dir, std::string(Start) + reach +
                                            "key y\nwait 1\nkey Ctrl+Z\nwait 1\nkey Ctrl+X\n"
                                            "wait 1\nkey y\n");
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_FALSE(std::filesystem::exists(rackFile));
        EXPECT_TRUE(std::filesystem::exists(rackFile + ".save"));
    }
}

TEST(UndoScript, AnotherRackStartsANewHistory) {
    const ts::TempDir dir = FixtureDir("editor-undo-pages");
    // Rack 1 saved on the way to rack 2, whose undos stop at its own start:
    // the grid is then rack 2's file again and Ctrl-X asks nothing.
    const auto run = RunEditor(dir, std::string(Start) +
                                        "type Q\nkey PgDn\nwait 1\nkey y\nwait 1\ntype WE\n"
                                        "key Ctrl+Z Ctrl+Z Ctrl+Z\nkey Ctrl+X\nwait 1\nkey y\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(StoredCells(dir + "/RACK1.rbl"), StoredWith({{1, 1, 19}}));
    EXPECT_FALSE(std::filesystem::exists(dir + "/RACK2.rbl"));
}

}  // namespace
