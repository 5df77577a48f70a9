// Two real editors on one rack: the first loads it, the second saves a change
// to it, then the first comes to save its own. Ctrl-S and the save at leaving
// ask before they replace the other's change; NO writes nothing and keeps the
// grid with its changed mark.
#include <gtest/gtest.h>

#include "editor_script.h"
#include "support/program_process.h"

namespace ts = testing_support;
using namespace editor_script;

namespace {

const char* const ChangedOnDisk =
    "Rack 1 has been changed on disk since it was loaded (by another program or editor).  Do you "
    "wish to replace it with yours?";

TEST(TwoEditors, ASaveOverTheOthersChangeAsksFirst) {
    const struct {
        const char* name;
        const char* after;  // the first editor's keys once the second has saved
        int status;
        bool replaced;  // the first editor's grid is in the file at the end
        const char* shotAsking;
    } cases[] = {
        {"Ctrl-S, NO, then leaving asks the save question",
         "key Ctrl+S\nwait 1\nshot ask.txt\nkey n\nwait 1\nkey Ctrl+X\nwait 1\nshot leave.txt\n"
         "key n\n",
         0, false, "ask.txt"},
        {"Ctrl-S, YES, then a second Ctrl-S asks nothing",
         "key Ctrl+S\nwait 1\nshot ask.txt\nkey y\nwait 1\nkey Right\ntype q\n"
         "key Ctrl+S\nwait 1\nshot again.txt\nkey Ctrl+X\n",
         0, true, "ask.txt"},
        {"leaving, YES to save, NO to replace: the editor stays",
         "key Ctrl+X\nwait 1\nkey y\nwait 1\nshot ask.txt\nkey n\nwait 1\nshot stays.txt\n", 3,
         false, "ask.txt"},
        {"leaving, YES to save, YES to replace",
         "key Ctrl+X\nwait 1\nkey y\nwait 1\nshot ask.txt\nkey y\n", 0, true, "ask.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ts::TempDir dir = FixtureDir("two-editors");
        const std::string rack = dir + "/rack1.rbl";
        ts::WriteFile(rack, ts::RackFile([] {
                          std::vector<int16_t> grid(1260, 0);
                          grid[5 + 45 * 5] = 20;
                          return grid;
                      }()));
        ts::ProgramProcess first(ts::TileforgBinary(), dir,
                                 std::string(Start) + "type q\nhold\n" + c.after + "wait 2\n");
        ASSERT_TRUE(first.WaitUntilHeld()) << first.Output();
        const auto second = RunEditor(
            dir, std::string(Start) + "key Right\ntype q\nkey Ctrl+S\nwait 1\nkey Ctrl+X\n");
        ASSERT_EQ(second.status, 0) << second.output;
        const ts::Bytes secondSaved = ts::ReadBytes(rack);
        first.Release();
        EXPECT_EQ(first.Wait(), c.status) << first.Output();

        EXPECT_TRUE(ShotShows(dir + "/" + c.shotAsking, ChangedOnDisk))
            << ts::ReadText(dir + "/" + c.shotAsking);
        const std::vector<int16_t> cells = StoredCells(rack);
        ASSERT_EQ(cells.size(), 1259u);
        if (c.replaced) {
            EXPECT_EQ(cells[46], 19) << "the first editor's block";
            EXPECT_EQ(cells[47], 0) << "the second editor's block, replaced as asked";
        } else {
            EXPECT_EQ(ts::ReadBytes(rack), secondSaved);
        }
        if (ts::FileExistsAt(dir + "/leave.txt")) {
            EXPECT_TRUE(ShotShows(dir + "/leave.txt", "Changes have been made to Rack 1."));
        }
        if (ts::FileExistsAt(dir + "/again.txt")) {
            EXPECT_FALSE(ShotShows(dir + "/again.txt", ChangedOnDisk))
                << "its own save is no change";
            EXPECT_EQ(cells[48], 19);
        }
        if (ts::FileExistsAt(dir + "/stays.txt")) {
            EXPECT_FALSE(ShotShows(dir + "/stays.txt", ChangedOnDisk));
        }
    }
}

}  // namespace
