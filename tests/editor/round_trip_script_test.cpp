#include <gtest/gtest.h>

#include "editor_script.h"

namespace ts = testing_support;
using namespace editor_script;

namespace {

TEST(RoundTrip, ARackDrawnInTheEditorIsPlayedByTheGame) {
    const ts::TempDir dir = FixtureDir("editor-round-trip");
    // Block 2 is the fixture's flat floor: a row of it from column 5 on row 3.
    const auto edit = RunEditor(dir, std::string(Start) +
                                         "key Down Down Right Right Right Right\ntype bbbbbb\n"
                                         "key Ctrl+S\nwait 1\nkey Ctrl+X\n");
    ASSERT_EQ(edit.status, 0) << edit.output;
    ASSERT_EQ(StoredCells(dir + "/RACK1.rbl"),
              StoredWith({{5, 3, 2}, {6, 3, 2}, {7, 3, 2}, {8, 3, 2}, {9, 3, 2}, {10, 3, 2}}));

    const auto play = ts::RunHeadless(ts::TumbixBinary(), dir,
                                      "key Enter\nwait 3\nkey Space\nwait 1\nkey Space\nwait 1\n"
                                      "key Right Right Right\nwait 2\n",
                                      {"--trace", "trace.txt", "--seed", "1"});
    const auto ticks = ts::ReadTrace(dir + "/trace.txt");
    ASSERT_FALSE(ticks.empty()) << play.output;
    EXPECT_EQ(ticks.front().rack, 1);
    EXPECT_EQ(ticks.front().x, 41);  // the bottom right pixel of the start block (5, 3)
    EXPECT_EQ(ticks.front().y, 27);
    // Pushed right, the ball rolls along the drawn floor.
    bool rolledOn = false;
    for (const ts::TraceLine& t : ticks)
        if (t.x >= 49 && t.ground == 1) rolledOn = true;
    EXPECT_TRUE(rolledOn);
}

}  // namespace
