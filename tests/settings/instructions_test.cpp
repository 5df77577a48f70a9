// The instructions viewer: pages, alignment and cutting read back cell by
// cell on a grid of 45 x 29 cells of 7 x 7 pixels.
#include "library/settings/instructions.h"

#include <gtest/gtest.h>

#include "library/settings/settings.h"
#include "library/settings/title_screen.h"
#include "settings/settings_fixture.h"
#include "support/test_support.h"

using namespace library;

namespace settings_test {
namespace {

// In these tests status 3 means that the viewer was still waiting for a key, its page on the
// screen, and -1 that it returned.
class InstructionsTest : public SettingsTest {
   protected:
    void SetUp() override {
        SettingsTest::SetUp();
        UseGlyphs(7, 7);
    }
    // Shows the file after the keyboard flush and `keys`.
    int Show(const std::string& text, const std::vector<std::string>& keys) {
        testing_support::WriteText(Path("TUMBIX.INS"), text);
        // The filler has to go in ahead of the test's own keys, or the viewer's opening flush
        // would swallow those instead.
        PushFlushedKeys();
        PushKeys(keys);
        return RunUntilIdle([&] { ShowInstructions(glyphs_); });
    }
};

// A line that starts with a blank keeps its place at the left; others are centred on 45 cells, the
// half cell rounded down: HELLO starts at (45 - 5) / 2 = 20 and ODD at 21.
TEST_F(InstructionsTest, LinesAreCentredOrLeftAligned) {
    ASSERT_EQ(Show("HELLO\r\n\r\n  INDENTED\r\nODD\r\n", {}), 3);
    EXPECT_EQ(CellRow(0), std::string(20, ' ') + "HELLO");
    EXPECT_EQ(CellRow(1), "");
    EXPECT_EQ(CellRow(2), "  INDENTED");
    EXPECT_EQ(CellRow(3), std::string(21, ' ') + "ODD");
}

// The leading blank takes a cell of its own, so the second line has room for only 44 of the 60
// characters.
TEST_F(InstructionsTest, LongLineIsCutToTheGrid) {
    const std::string line = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx";
    ASSERT_EQ(line.size(), 60u);
    ASSERT_EQ(Show(line + "\r\n " + line + "\r\n", {}), 3);
    EXPECT_EQ(CellRow(0), line.substr(0, 45));
    std::string indented(1, ' ');
    indented += line.substr(0, 44);
    EXPECT_EQ(CellRow(1), indented);
}

// The label becomes part of the test's name, so it must be letters, digits or underscores and
// differ from the others.
struct PagingCase {
    const char* label;
    const char* text;
    int keysToReturn;  // keys after which the viewer has returned
};
void PrintTo(const PagingCase& c, std::ostream* os) {
    *os << c.label;
}

class PagingTest : public InstructionsTest, public ::testing::WithParamInterface<PagingCase> {};

// One key fewer than the pages leaves the viewer waiting on the last page; exactly as many let it
// return. The second run needs a fresh platform, and its glyphs again, because Start resets the
// library's records.
TEST_P(PagingTest, EveryPageWaitsForAKey) {
    const int pages = GetParam().keysToReturn;
    EXPECT_EQ(Show(GetParam().text, std::vector<std::string>(pages - 1, "k")), 3);
    Start();
    UseGlyphs(7, 7);
    EXPECT_EQ(Show(GetParam().text, std::vector<std::string>(pages, "k")), -1);
}

// The end of the file waits for a key as well, yet a WAIT on the last line adds no empty page. Two
// WAIT lines in a row do make one, and "WAIT " with a blank after it is ordinary text.
INSTANTIATE_TEST_SUITE_P(
    Files, PagingTest,
    ::testing::Values(PagingCase{"noWait", "ONE\r\nTWO\r\nTHREE\r\n", 1},
                      PagingCase{"waitLast", "ONE\r\nWAIT\r\n", 1},
                      PagingCase{"twoPages", "ONE\r\nWAIT\r\nTWO\r\n", 2},
                      PagingCase{"anyCase", "ONE\r\nwAiT\r\nTWO\r\nWait\r\nTHREE\r\n", 3},
                      PagingCase{"emptyPage", "ONE\r\nWAIT\r\nWAIT\r\nTWO\r\n", 3},
                      PagingCase{"waitWithBlank", "ONE\r\nWAIT \r\nTWO\r\n", 1}),
    [](const auto& info) { return std::string(info.param.label); });

// One key leads to the empty second page, where row 0 must no longer show FIRST. Two keys lead to
// the third, where the WAIT with a blank is drawn as text.
TEST_F(InstructionsTest, PagesFollowEachOther) {
    const std::string text = "FIRST\r\nWAIT\r\nWAIT\r\nTHIRD\r\nWAIT \r\n";
    ASSERT_EQ(Show(text, {"k"}), 3);
    EXPECT_EQ(CellRow(0), "");  // the empty page
    Start();
    UseGlyphs(7, 7);
    ASSERT_EQ(Show(text, {"k", "k"}), 3);
    EXPECT_EQ(CellRow(0), std::string(20, ' ') + "THIRD");
    EXPECT_EQ(CellRow(1), std::string(20, ' ') + "WAIT");
}

TEST_F(InstructionsTest, RowsBelowTheGridAreSkippedUpToTheWait) {
    // CellsDown is the number of the last row, not a count of rows: with 3, A to D fill rows 0 to
    // 3, and E and F are dropped. It must be set after UseGlyphs, which works out its own value.
    LibrarySettings().CellsDown = 3;
    std::string text;
    for (char c = 'A'; c <= 'F'; ++c) text += std::string(1, c) + "\r\n";
    text += "WAIT\r\nNEXT\r\n";
    ASSERT_EQ(Show(text, {}), 3);
    EXPECT_EQ(CellRow(3), std::string(22, ' ') + "D");
    for (int row = 4; row <= 6; ++row) EXPECT_EQ(CellRow(row), "") << row;
    Start();
    UseGlyphs(7, 7);
    LibrarySettings().CellsDown = 3;
    ASSERT_EQ(Show(text, {"k"}), 3);
    EXPECT_EQ(CellRow(0), std::string(20, ' ') + "NEXT");
}

// Three pages would otherwise take three keys; a single Esc is enough.
TEST_F(InstructionsTest, EscLeavesAtOnce) {
    EXPECT_EQ(Show("ONE\r\nWAIT\r\nTWO\r\nWAIT\r\nTHREE\r\n", {"\x1b"}), -1);
}

// Any of these keys would have ended the only page and given -1, so status 3 shows that all three
// were dropped.
TEST_F(InstructionsTest, KeysWaitingBeforeTheViewerAreDropped) {
    testing_support::WriteText(Path("TUMBIX.INS"), "ONE\r\n");
    PushKeys({"a", "b", "c"});
    EXPECT_EQ(RunUntilIdle([&] { ShowInstructions(glyphs_); }), 3);
}

// The platform is not restarted between the two calls, so a reading position kept from the first
// would show up here as TWO.
TEST_F(InstructionsTest, EveryCallStartsAtTheFirstPage) {
    testing_support::WriteText(Path("TUMBIX.INS"), "ONE\r\nWAIT\r\nTWO\r\n");
    PushFlushedKeys();
    PushKeys({"\x1b"});
    ASSERT_EQ(RunUntilIdle([&] { ShowInstructions(glyphs_); }), -1);
    ASSERT_EQ(Show("ONE\r\nWAIT\r\nTWO\r\n", {}), 3);
    EXPECT_EQ(CellRow(0), std::string(21, ' ') + "ONE");
}

struct MissingCase {
    const char* contents;  // nullptr: no file
};
void PrintTo(const MissingCase& c, std::ostream* os) {
    *os << (c.contents ? "empty" : "missing");
}

class BadInstructionsTest : public InstructionsTest,
                            public ::testing::WithParamInterface<MissingCase> {};

// An empty file ends the program with status 1 just as a missing one does, instead of showing a
// blank page.
TEST_P(BadInstructionsTest, StopsWithThePlatformMessage) {
    if (GetParam().contents) testing_support::WriteText(Path("TUMBIX.INS"), GetParam().contents);
    EXPECT_EQ(RunUntilIdle([&] { ShowInstructions(glyphs_); }), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, BadInstructionsTest,
                         ::testing::Values(MissingCase{nullptr}, MissingCase{""}));

}  // namespace
}  // namespace settings_test
