/*
 * Fills the region table through AddRegion and checks how entries are replaced, found and handed
 * back, and what happens when the table is full. Entries count from 1 up to RegionCount, and
 * searches begin at RegionBase, which lets a dialog box hide the regions beneath it. Both fields
 * belong to one shared table that the tests also set by hand, so a test that needs a fresh one in
 * mid-run calls ResetRegionTable.
 */
#include "library_fixture.h"
#include "platform/screen/screen.h"
#include "platform/text/text.h"

using namespace library;

namespace {

class RegionsTest : public LibraryTest {
   protected:
    // Lists every entry from 1 on, including those below RegionBase that a search would pass over.
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        const RegionTableRecord& t = RegionTable();
        for (int i = 1; i <= t.RegionCount; ++i) names.push_back(t.entries[i].Name);
        return names;
    }
};

// Names are compared without regard to case, from RegionBase up to the last entry, and the last
// match is the one replaced. With YES, NO, yes and base 1, adding "Yes" takes over entry 3 and its
// spelling, not entry 1. With base 3 a second NO is appended, because the first one lies below the
// base.
TEST_F(RegionsTest, AddRegionAppendsOrReplacesBySameNameInTheSearchedRange) {
    const struct {
        const char* what;
        int16_t base;  // RegionBase before the last add
        const char* name;
        std::vector<std::string> names;
        int16_t replacedEntry;  // entry that now holds the last add's rectangle
    } cases[] = {
        {"new name", 1, "MAYBE", {"YES", "NO", "yes", "MAYBE"}, 4},
        {"other case replaces the last match", 1, "Yes", {"YES", "NO", "Yes"}, 3},
        {"exact name", 1, "NO", {"YES", "NO", "yes"}, 2},
        {"below the base is not searched", 3, "NO", {"YES", "NO", "yes", "NO"}, 4},
        {"at the base", 3, "YES", {"YES", "NO", "YES"}, 3},
        {"above the base", 2, "yes", {"YES", "NO", "yes"}, 3},
    };
    for (const auto& c : cases) {
        ResetRegionTable();
        AddRegion(0, 0, 1, 1, "YES", "Y");
        AddRegion(0, 0, 1, 1, "NO", "N");
        // A raised base, as in a dialog box, lets a second "yes" in.
        RegionTable().RegionBase = 3;
        AddRegion(0, 0, 1, 1, "yes", "y");
        RegionTable().RegionBase = c.base;
        // The rectangle and key differ from those of the earlier adds, so they show which entry
        // this call wrote.
        AddRegion(10, 20, 30, 40, c.name, "K");
        EXPECT_EQ(Names(), c.names) << c.what;
        const Region& r = RegionTable().entries[c.replacedEntry];
        EXPECT_EQ(std::vector<int>({r.X1, r.Y1, r.X2, r.Y2}), std::vector<int>({10, 20, 30, 40}))
            << c.what;
        EXPECT_EQ(r.Key, "K");
    }
}

// A base of 0 marks a table not used yet. The first add or search raises it to 1, even a search
// that finds nothing.
TEST_F(RegionsTest, FirstAddOrFindSetsTheBase) {
    EXPECT_EQ(RegionTable().RegionBase, 0);
    EXPECT_EQ(FindRegion(0, 0, "X"), 0);
    EXPECT_EQ(RegionTable().RegionBase, 1);
    ResetRegionTable();
    AddRegion(0, 0, 1, 1, "A", "A");
    EXPECT_EQ(RegionTable().RegionBase, 1);
    EXPECT_EQ(RegionTable().RegionCount, 1);
}

// An entry matches when the point lies in its rectangle, edges included, or when the key is
// exactly the same; the first match from the base up wins. So (25, 25) with "Q" finds entry 2 by
// the point alone, and (10, 20) still hits entry 1 while (9, 20) misses. An empty key doesn't
// choose NOKEY, and a base past the last entry finds nothing.
TEST_F(RegionsTest, FindRegionByPointOrExactKey) {
    AddRegion(10, 10, 20, 20, "FIRST", "N");
    AddRegion(15, 15, 30, 30, "SECOND", "N");
    AddRegion(40, 40, 50, 50, "SMALL", "y");
    AddRegion(60, 60, 70, 70, "NOKEY", "");
    const struct {
        int16_t x, y;
        const char* key;
        int16_t base;
        int16_t expected;
    } cases[] = {
        {-1, -1, "N", 1, 1}, {-1, -1, "N", 2, 2},  {-1, -1, "n", 1, 0}, {-1, -1, "y", 1, 3},
        {-1, -1, "Y", 1, 0}, {17, 17, "", 1, 1},   {17, 17, "", 2, 2},  {25, 25, "Q", 1, 2},
        {10, 20, "", 1, 1},  {9, 20, "", 1, 0},    {31, 20, "", 1, 0},  {-1, -1, "", 1, 0},
        {65, 65, "", 1, 4},  {0, 0, "\xFF", 1, 0}, {45, 45, "N", 3, 3}, {-1, -1, "N", 5, 0},
        {70, 70, "Q", 4, 4},
    };
    for (const auto& c : cases) {
        RegionTable().RegionBase = c.base;
        EXPECT_EQ(FindRegion(c.x, c.y, c.key), c.expected)
            << "(" << c.x << "," << c.y << ") key [" << c.key << "] from " << c.base;
    }
}

// The point (-1, -1) stands for a key without a click, but it is still tested as a point. A region
// from (-5, -5) to (0, 0) contains it and so answers to whatever key no earlier entry has claimed.
TEST_F(RegionsTest, RegionHoldingTheKeyPointIsChosenByEveryKey) {
    AddRegion(5, 5, 9, 9, "OK", "O");
    AddRegion(-5, -5, 0, 0, "ANY", "A");
    // The first match wins: a key of an earlier entry still chooses that one.
    const struct {
        const char* key;
        int16_t expected;
    } cases[] = {{"O", 1}, {"A", 2}, {"Z", 2}, {"\r", 2}};
    for (const auto& c : cases) EXPECT_EQ(FindRegion(-1, -1, c.key), c.expected) << c.key;
}

TEST_F(RegionsTest, GetRegionHandsBackTheEntry) {
    AddRegion(1, 2, 3, 4, "ONE", "O");
    AddRegion(5, 6, 7, 8, "TWO", "T");
    int16_t x1, y1, x2, y2;
    std::string name, key;
    GetRegion(2, x1, y1, x2, y2, name, key);
    EXPECT_EQ(std::vector<int>({x1, y1, x2, y2}), std::vector<int>({5, 6, 7, 8}));
    EXPECT_EQ(name, "TWO");
    EXPECT_EQ(key, "T");
    // A number outside the table gives back an empty name.
    GetRegion(300, x1, y1, x2, y2, name, key);
    EXPECT_EQ(name, "");
}

// At 254 entries the call gives up before it looks for the name, so R7 ends the run as well
// although it would merely be replaced.
TEST_F(RegionsTest, FullTableShowsItsMessageAndEndsNormally) {
    SetMode(5);
    for (int i = 1; i <= 254; ++i)
        AddRegion(0, 0, 1, 1, std::string("R").append(std::to_string(i)), "");
    ASSERT_EQ(RegionTable().RegionCount, 254);
    const struct {
        const char* what;
        const char* name;
    } cases[] = {{"a new name", "NEW"}, {"an existing name", "R7"}};
    for (const auto& c : cases) {
        // The message box puts its own button into the table and changes the count, so the table
        // is made full again for each case. The key has to be waiting before the call, since the
        // box reads it inside AddRegion.
        RegionTable().RegionCount = 254;
        platform::PushKey("O");
        EXPECT_EQ(ExitStatusOf([&] { AddRegion(0, 0, 1, 1, c.name, ""); }), 0) << c.what;
    }
}

TEST_F(RegionsTest, FullTableMessageStandsInItsBox) {
    SetMode(5);
    RegionTable().RegionBase = 1;
    RegionTable().RegionCount = 254;
    // No key closes the box, so the run ends by its idle limit with the box shown.
    EXPECT_EQ(ExitStatusOf([] { AddRegion(0, 0, 1, 1, "NEW", ""); }), 3);
    const std::vector<std::string> rows = platform::TextScreenRows();
    EXPECT_NE(rows.at(9).find("Too many regions on the"), std::string::npos) << ScreenText();
    EXPECT_NE(rows.at(10).find("screen at once"), std::string::npos) << ScreenText();
    EXPECT_EQ(RegionTable().RegionCount, 1) << "only the box's own button";
    // The message is written in colour 12.
    int red = 0;
    // The message stands in rows 9 and 10 counted from 0, and at 8 pixels a row these cover y 72
    // to 87.
    for (int x = 0; x < 320; ++x)
        for (int y = 72; y < 88; ++y) red += platform::GetPixel(x, y) == 12;
    EXPECT_GT(red, 0);
}

}  // namespace
