#include <gtest/gtest.h>

#include <sstream>

#include "editor_script.h"

namespace ts = testing_support;
using namespace editor_script;

namespace {

// The fields of a trace line: tick rack key x y vx vy ground timeleft score lives.
std::vector<std::string> Fields(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> fields;
    std::string field;
    while (in >> field) fields.push_back(field);
    return fields;
}

TEST(RoundTrip, ARackDrawnInTheEditorIsPlayedByTheGame) {
    const std::string dir = FixtureDir("editor-round-trip");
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
    const auto lines = ts::ReadLines(dir + "/trace.txt");
    ASSERT_FALSE(lines.empty()) << play.output;
    const auto first = Fields(lines.front());
    ASSERT_EQ(first.size(), 11u) << lines.front();
    EXPECT_EQ(first[1], "1");   // rack
    EXPECT_EQ(first[3], "41");  // the bottom right pixel of the start block (5, 3)
    EXPECT_EQ(first[4], "27");
    // Pushed right, the ball rolls along the drawn floor.
    bool rolledOn = false;
    for (const std::string& line : lines) {
        const auto f = Fields(line);
        if (f.size() == 11 && std::stof(f[3]) >= 49 && f[7] == "1") rolledOn = true;
    }
    EXPECT_TRUE(rolledOn);
}

}  // namespace
