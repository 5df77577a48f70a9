/*
 * Draws bevels and push buttons in several screen modes and checks them pixel by pixel, together
 * with the region each button leaves in the region table. A test sets the mode first, since
 * colours, row height and bevel width follow from it, then draws, then compares the screen with a
 * text picture and the label with its character cells. DrawPushButton takes a text column and row
 * counted from 1, so column 20 starts at pixel 19 * 8 = 152. Tests that look at entry 1 in a loop
 * empty the table on each round.
 */
#include "library_fixture.h"
#include "platform/screen/screen.h"
#include "platform/text/text.h"
#include "screen_art.h"

using namespace library;

namespace {

class PushButtonTest : public LibraryTest {};

// A width of n gives one ring on the rectangle's own edge and n rings outside it, and the
// outermost ring lacks its four corner pixels. Light runs along the top and left, dark along the
// bottom and right, and the middle colour marks the two corners where they meet. In mode 2 dark,
// middle and background are all 0, so there the picture can tell just the light pixels apart.
TEST_F(PushButtonTest, BevelRingsByWidthAndMode) {
    const struct {
        int16_t mode, width;
        ArtColours colours;
        std::vector<std::string> art;  // pixels (2, 2)-(11, 10) around (5, 5)-(8, 7)
    } cases[] = {
        {7,
         2,
         {1, 15, 8, 7},
         {"..........", "..000000..", ".00000000.", ".00LLLM00.", ".00L..D00.", ".00MDDD00.",
          ".00000000.", "..000000..", ".........."}},
        {5,
         2,
         {100, 15, 8, 7},
         {"..........", "..000000..", ".00000000.", ".00LLLM00.", ".00L..D00.", ".00MDDD00.",
          ".00000000.", "..000000..", ".........."}},
        {1,
         1,
         {0, 3, 2, 1},
         {"..........", "..........", "...LLLL...", "..LLLLMD..", "..LL..DD..", "..LMDDDD..",
          "...DDDD...", "..........", ".........."}},
        {2,
         1,
         {0, 1, 0, 0},
         {"..........", "..........", "...LLLL...", "..LLLLMD..", "..LL..DD..", "..LMDDDD..",
          "...DDDD...", "..........", ".........."}},
        {5,
         0,
         {100, 15, 8, 7},
         {"..........", "..........", "..........", "....LL....", "...L..D...", "....DD....",
          "..........", "..........", ".........."}},
    };
    for (const auto& c : cases) {
        SetMode(c.mode);
        platform::FillBox(0, 0, 40, 40, c.colours.background);
        DrawBevel(5, 5, 8, 7, c.width);
        EXPECT_EQ(CompareArt(2, 2, c.art, c.colours), "")
            << "mode " << c.mode << ", width " << c.width;
    }
}

// The label fills x 152 to 167 and y 104 to 111, the '?' part of the picture. The region reaches 7
// pixels left, 6 right, 6 up and 5 down from there, giving 145 to 173 by 98 to 116. The picture
// starts at (144, 97), one pixel further out, to show that nothing is drawn beyond the region.
TEST_F(PushButtonTest, OkButtonInTheVgaMode) {
    SetMode(5);
    platform::FillBox(0, 0, 319, 199, 100);
    DrawPushButton(20, 14, "OK", "OK", "O", 14);

    const std::vector<std::string> art = {
        "...............................", "..000000000000000000000000000..",
        ".00000000000000000000000000000.", ".00LLLLLLLLLLLLLLLLLLLLLLLLM00.",
        ".00LLLLLLLLLLLLLLLLLLLLLLLMD00.", ".00LL000000000000000000000DD00.",
        ".00LL000000000000000000000DD00.", ".00LL000????????????????00DD00.",
        ".00LL000????????????????00DD00.", ".00LL000????????????????00DD00.",
        ".00LL000????????????????00DD00.", ".00LL000????????????????00DD00.",
        ".00LL000????????????????00DD00.", ".00LL000????????????????00DD00.",
        ".00LL000????????????????00DD00.", ".00LL000000000000000000000DD00.",
        ".00LMDDDDDDDDDDDDDDDDDDDDDDD00.", ".00MDDDDDDDDDDDDDDDDDDDDDDDD00.",
        ".00000000000000000000000000000.", "..000000000000000000000000000..",
        "...............................",
    };
    EXPECT_EQ(CompareArt(144, 97, art, {100, 15, 8, 7}), "");
    ExpectCharacterCell(152, 104, 8, 15);  // the hot letter O
    ExpectCharacterCell(160, 104, 8, 14);  // K in the button's colour

    ASSERT_EQ(RegionTable().RegionCount, 1);
    const Region& r = RegionTable().entries[1];
    EXPECT_EQ(r.X1, 145);
    EXPECT_EQ(r.Y1, 98);
    EXPECT_EQ(r.X2, 173);
    EXPECT_EQ(r.Y2, 116);
    EXPECT_EQ(r.Name, "OK");
    EXPECT_EQ(r.Key, "O");
    // The highlight colour stays set after the call, so text printed next takes it unless the
    // caller sets a colour of its own.
    EXPECT_EQ(platform::TextColour(), 15) << "left as last set";
    EXPECT_EQ(platform::TextScreenRows().at(13).substr(19), "OK");
}

TEST_F(PushButtonTest, OkButtonInTheCgaModeKeepsTheTextColour) {
    const std::vector<std::string> art = {
        ".............................", "..0000000000000000000000000..",
        ".000000000000000000000000000.", ".00LLLLLLLLLLLLLLLLLLLLLLM00.",
        ".00L000000000000000000000D00.", ".00L000000000000000000000D00.",
        ".00L000????????????????00D00.", ".00L000????????????????00D00.",
        ".00L000????????????????00D00.", ".00L000????????????????00D00.",
        ".00L000????????????????00D00.", ".00L000????????????????00D00.",
        ".00L000????????????????00D00.", ".00L000????????????????00D00.",
        ".00L000000000000000000000D00.", ".00MDDDDDDDDDDDDDDDDDDDDDD00.",
        ".000000000000000000000000000.", "..0000000000000000000000000..",
        ".............................",
    };
    // Background 1 equals the middle bevel colour and 3 the light one, so the two rounds show that
    // the button's colours don't depend on what lies behind it. The bevel is one pixel thinner
    // than in mode 5, and the region one pixel smaller on each side. The label keeps colour 2,
    // whatever colour the call passes.
    for (int background : {1, 3}) {
        ResetRegionTable();
        SetMode(1);
        platform::FillBox(0, 0, 319, 199, background);
        platform::SetTextColour(2);
        DrawPushButton(20, 14, "OK", "OK", "O", 14);
        EXPECT_EQ(CompareArt(145, 98, art, {background, 3, 2, 1}), "") << background;
        ExpectCharacterCell(152, 104, 8, 2);
        ExpectCharacterCell(160, 104, 8, 2);
        EXPECT_EQ(platform::TextColour(), 2);
        const Region& r = RegionTable().entries[1];
        EXPECT_EQ(std::vector<int>({r.X1, r.Y1, r.X2, r.Y2}),
                  std::vector<int>({146, 99, 172, 115}));
    }
}

// The key is looked up in the label without regard to case, and one place is marked at most: E
// lights the second letter of LEVEL but not the fourth. An empty key, or one of two letters, marks
// nothing.
TEST_F(PushButtonTest, HotLetterIsTheKeysFirstPlaceInTheLabel) {
    const struct {
        const char* label;
        const char* key;
        int hotColumn;  // 0: none
    } cases[] = {
        {"YES", "Y", 1},   {"YES", "e", 2}, {"NO", "X", 0},
        {"LEVEL", "E", 2}, {"OK", "OK", 0}, {"OK", "", 0},
    };
    for (const auto& c : cases) {
        SetMode(5);
        DrawPushButton(10, 5, c.label, c.label, c.key, 14);
        for (int i = 0; c.label[i]; ++i)
            ExpectCharacterCell((9 + i) * 8, 4 * 8, 8, i + 1 == c.hotColumn ? 15 : 14);
    }
}

// The label's cell starts at x 32 and at y = 2 * row height, so at 32, 28 and 16. In modes 6 and 4
// the region begins 9 pixels left of and 7 above the cell, as in 32 - 9 = 23 and 28 - 7 = 21; in
// mode 3 the distances are 6 and 5.
TEST_F(PushButtonTest, HighModesUseTallerRowsAndAnInnerOutline) {
    const struct {
        int16_t mode;
        int rowHeight, highlight;
        int x1, y1, x2, y2;  // region of a one-letter button at row 3, column 5
    } cases[] = {
        {6, 16, 15, 23, 25, 47, 53},
        {4, 14, 15, 23, 21, 47, 47},
        {3, 8, 15, 26, 11, 44, 27},
    };
    for (const auto& c : cases) {
        ResetRegionTable();
        SetMode(c.mode);
        DrawPushButton(5, 3, "A", "A", "A", 9);
        EXPECT_EQ(Display().TextRowHeight, c.rowHeight);
        const Region& r = RegionTable().entries[1];
        EXPECT_EQ(std::vector<int>({r.X1, r.Y1, r.X2, r.Y2}),
                  std::vector<int>({c.x1, c.y1, c.x2, c.y2}))
            << "mode " << c.mode;
        ExpectCharacterCell(32, 2 * c.rowHeight, c.rowHeight, c.highlight);
    }
    // The inner outline of the 640-pixel 16-colour modes, in colour 7.
    SetMode(6);
    DrawPushButton(5, 3, "A", "A", "A", 9);
    // These are two opposite corners of the outline. The region of 23 to 47 by 25 to 53 shrinks by
    // 4 on each side to 27 to 43 by 29 to 49, and by one more to 28 to 42 by 30 to 48.
    EXPECT_EQ(platform::GetPixel(28, 30), 7);  // (left + 1, top + 1) with left 27, top 29
    EXPECT_EQ(platform::GetPixel(42, 48), 7);
}

}  // namespace
