#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/screen/screen.h"
#include "platform/text/font.h"
#include "platform/text/text.h"

namespace platform {
namespace {

TEST(TextLayer, DefaultColourAndGridOfEachMode) {
    StartForTests();
    struct Case {
        int mode, colour, rows, lastColumn;
    } cases[] = {{0, 7, 25, 80},  {1, 3, 25, 40},  {2, 1, 25, 80},  {3, 15, 25, 80},
                 {4, 15, 25, 80}, {5, 15, 25, 40}, {6, 15, 30, 80}, {7, 15, 25, 40}};
    for (const Case& c : cases) {
        SetScreenMode(c.mode);
        EXPECT_EQ(TextColour(), c.colour) << c.mode;
        EXPECT_EQ(TextScreenRows().size(), static_cast<size_t>(c.rows)) << c.mode;
        LocateText(99, 99);
        EXPECT_EQ(TextRow(), c.rows) << c.mode;
        EXPECT_EQ(TextColumn(), c.lastColumn) << c.mode;
    }
}

TEST(TextLayer, CharacterCellsStartWhereTheModeSays) {
    StartForTests();
    struct Case {
        int mode, cellHeight;
    } cases[] = {{7, 8}, {1, 8}, {4, 14}, {6, 16}, {5, 8}};
    for (const Case& c : cases) {
        SetScreenMode(c.mode);
        SetTextColour(c.mode == 1 ? 2 : 9);
        LocateText(3, 5);
        PrintTextNoBreak("\xdb");  // the full block
        int ink = c.mode == 1 ? 2 : 9;
        const uint8_t* glyph = FontGlyph(0xdb);
        int x0 = 4 * 8, y0 = 2 * c.cellHeight;
        // The glyph's top row lands at the cell's corner, drawn in the text colour on 0.
        for (int dx = 0; dx < 8; ++dx)
            EXPECT_EQ(GetPixel(x0 + dx, y0), (glyph[0] & (0x80 >> dx)) ? ink : 0) << c.mode;
        EXPECT_EQ(GetPixel(x0 - 1, y0), 0) << c.mode;
        EXPECT_EQ(GetPixel(x0, y0 - 1), 0) << c.mode;
        EXPECT_EQ(TextColumn(), 6);
    }
}

TEST(TextLayer, PrintingWrapsBreaksAndScrolls) {
    StartForTests();
    SetScreenMode(7);                 // 40 columns, 25 rows
    PrintText(std::string(40, 'a'));  // fills the row: the break is the wrap itself
    PrintText("b");
    EXPECT_EQ(TextScreenRows()[0], std::string(40, 'a'));
    EXPECT_EQ(TextScreenRows()[1], "b");
    PrintTextNoBreak(std::string(45, 'c'));
    EXPECT_EQ(TextScreenRows()[2], std::string(40, 'c'));
    EXPECT_EQ(TextScreenRows()[3], "ccccc");
    LocateText(25, 1);
    SetPixel(319, 0, 5);
    PrintText("last");
    std::vector<std::string> rows = TextScreenRows();
    EXPECT_EQ(rows[0], "b");
    EXPECT_EQ(rows[23], "last");
    EXPECT_EQ(rows[24], "");
    EXPECT_EQ(TextRow(), 25);
    EXPECT_EQ(GetPixel(319, 0), 0);  // pixels scrolled with the text
}

TEST(TextLayer, AFullBottomRowScrollsOnlyWithTheNextCharacter) {
    StartForTests();
    SetScreenMode(7);
    PrintText("top");
    LocateText(25, 1);
    PrintTextNoBreak(std::string(40, 's'));
    EXPECT_EQ(TextScreenRows()[0], "top");
    EXPECT_EQ(TextRow(), 25);
    EXPECT_EQ(TextColumn(), 40);
    PrintTextNoBreak("n");
    std::vector<std::string> rows = TextScreenRows();
    EXPECT_EQ(rows[0], "");
    EXPECT_EQ(rows[23], std::string(40, 's'));
    EXPECT_EQ(rows[24], "n");
}

TEST(TextLayer, LineBreaksInTheText) {
    StartForTests();
    PrintText("a\r\nb\nc\rd");
    std::vector<std::string> rows = TextScreenRows();
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 5),
              (std::vector<std::string>{"a", "b", "c", "d", ""}));
    EXPECT_EQ(TextRow(), 5);
}

TEST(TextLayer, ClearingAndModeSwitchesEmptyTheGrid) {
    StartForTests();
    PrintText("hello");
    ClearScreen();
    EXPECT_EQ(TextScreenRows()[0], "");
    EXPECT_EQ(TextRow(), 1);
    PrintText("again");
    SetScreenMode(7);
    EXPECT_EQ(TextScreenRows()[0], "");
}

// What a box that covered part of the screen hands back: every cell the
// rectangle touches, and only those.
TEST(TextLayer, SavedCellsComeBackWithTheirColours) {
    StartForTests();
    const struct {
        int mode;
        int x1, y1, x2, y2;
        int firstRow, firstColumn, rows, columns;
    } cases[] = {
        {5, 39, 71, 281, 129, 9, 5, 9, 32},     // a dialog's save area with its rim
        {5, 40, 72, 47, 79, 10, 6, 1, 1},       // exactly one cell
        {5, 281, 129, 39, 71, 9, 5, 9, 32},     // corners given the other way round
        {5, -20, -20, 7, 7, 1, 1, 1, 1},        // reaching past the top left corner
        {5, 316, 196, 400, 300, 25, 40, 1, 1},  // and past the bottom right one
        {5, 400, 0, 500, 10, 0, 0, 0, 0},       // wholly beside the screen
        {4, 0, 13, 7, 14, 1, 1, 2, 1},          // 14-row cells
        {6, 0, 0, 639, 479, 1, 1, 30, 80},      // the whole of the tallest grid
    };
    for (const auto& c : cases) {
        SetScreenMode(c.mode);
        for (int r = 1; r <= 30; ++r) {
            LocateText(r, 1);
            SetTextColour(r % 15 + 1);
            PrintTextNoBreak(std::string(80, static_cast<char>('A' + r % 26)));
        }
        const std::vector<std::string> before = TextScreenRows();
        const TextCells saved = SaveTextCells(c.x1, c.y1, c.x2, c.y2);
        if (c.rows > 0) {
            EXPECT_EQ(saved.firstRow, c.firstRow) << c.mode << " " << c.x1 << "," << c.y1;
            EXPECT_EQ(saved.firstColumn, c.firstColumn) << c.mode << " " << c.x1 << "," << c.y1;
        }
        EXPECT_EQ(saved.rows, c.rows) << c.mode << " " << c.x1 << "," << c.y1;
        EXPECT_EQ(saved.columns, c.columns) << c.mode << " " << c.x1 << "," << c.y1;
        ClearScreen();
        SetTextColour(1);
        RestoreTextCells(saved);
        const std::vector<std::string> after = TextScreenRows();
        for (int r = 1; r <= static_cast<int>(after.size()); ++r) {
            const bool inside = r >= c.firstRow && r < c.firstRow + c.rows;
            const std::string expected =
                inside ? std::string(static_cast<size_t>(c.firstColumn - 1), ' ') +
                             before[r - 1].substr(c.firstColumn - 1, c.columns)
                       : "";
            EXPECT_EQ(after[r - 1], expected.substr(0, expected.find_last_not_of(' ') + 1))
                << "mode " << c.mode << " row " << r;
        }
    }
    // The colours come back too: the text mode draws its cells from them.
    SetScreenMode(0);
    SetTextColour(12);
    PrintTextNoBreak("R");
    const TextCells red = SaveTextCells(0, 0, 0, 0);  // the text mode counts in characters
    EXPECT_EQ(red.rows * red.columns, 1);
    ClearScreen();
    RestoreTextCells(red);
    FrameView f = CurrentFrame();
    int lit = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) lit += f.pixels[y * 640 + x] == 12;
    EXPECT_GT(lit, 0);
}

TEST(TextLayer, ClearingCellsTakesOnlyThoseWhollyInside) {
    StartForTests();
    SetScreenMode(7);  // 40 x 25 cells of 8 x 8
    for (int r = 1; r <= 4; ++r) {
        LocateText(r, 1);
        PrintTextNoBreak(std::string(40, 'x'));
    }
    ClearTextCells(15, 7, 33, 24);  // wholly covers columns 3 and 4 of rows 2 and 3
    const std::vector<std::string> rows = TextScreenRows();
    EXPECT_EQ(rows[0], std::string(40, 'x'));
    EXPECT_EQ(rows[1], "xx  " + std::string(36, 'x'));
    EXPECT_EQ(rows[2], "xx  " + std::string(36, 'x'));
    EXPECT_EQ(rows[3], std::string(40, 'x'));
    ClearTextCells(-100, -100, -1, -1);  // off the screen: nothing
    ClearTextCells(0, 0, 6, 6);          // inside one cell without covering it
    EXPECT_EQ(TextScreenRows()[0], std::string(40, 'x'));
}

TEST(TextLayer, TextModeFrameIs640By400) {
    StartForTests();
    PrintText("A");
    FrameView f = CurrentFrame();
    EXPECT_TRUE(f.textMode);
    EXPECT_EQ(f.width, 640);
    EXPECT_EQ(f.height, 400);
    int lit = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) lit += f.pixels[y * 640 + x] == 7;
    EXPECT_GT(lit, 0);
}

}  // namespace
}  // namespace platform
