/*
 * Draws numbered pictures, singly and as text, and reads pixels back to see where they landed.
 * Picture n is filled with colour n, so one pixel tells which picture covers it, and the
 * background colour shows where nothing was drawn. The drawing calls are given no sizes or picture
 * count; VgaSet puts these into the shared settings whenever it builds a set, so the latest set
 * built is the one they describe.
 */
#include "library/screen/image_drawing.h"

#include "library_fixture.h"
#include "platform/screen/screen.h"

using namespace library;

namespace {

// An image set in the 256-colour layout, picture n filled with colour n,
// with the header words a load would have put into the settings.
std::vector<int16_t> VgaSet(int count, int width, int height) {
    std::vector<int16_t> words =
        testing_support::VgaImageWords(count, width, height, [](int n) { return n; });
    const int16_t slot = words[0];
    LibrarySettingsRecord& s = LibrarySettings();
    s.SKIPSIZE = slot;
    s.NUMBLOCKS = static_cast<int16_t>(count);
    s.XSIZE = static_cast<int16_t>(width);
    s.YSIZE = static_cast<int16_t>(height);
    return words;
}

// Higher than the 143 pictures of the largest set, so background and picture cannot be confused.
constexpr int Background = 250;

class ImageDrawingTest : public LibraryTest {
   protected:
    void SetUp() override {
        LibraryTest::SetUp();
        // The mode comes before the fill, which covers the 320 by 200 pixels of mode 5.
        SetMode(5);
        platform::FillBox(0, 0, 319, 199, Background);
    }

    // The colour of each 7-wide cell along a row of pixels, starting at x.
    static std::vector<int> CellColours(int x, int y, int cells, int width = 7) {
        std::vector<int> colours;
        for (int i = 0; i < cells; ++i) colours.push_back(platform::GetPixel(x + i * width, y));
        return colours;
    }

    static bool FilledWith(int x1, int y1, int x2, int y2, int colour) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                if (platform::GetPixel(x, y) != colour) return false;
        return true;
    }
};

TEST_F(ImageDrawingTest, PicturesLandAtPixelsAndCells) {
    const std::vector<int16_t> set = VgaSet(143, 7, 7);
    DrawImageAt(93, 10, 20, set);
    EXPECT_TRUE(FilledWith(10, 20, 16, 26, 93));
    EXPECT_EQ(platform::GetPixel(17, 20), Background);
    EXPECT_EQ(platform::GetPixel(10, 27), Background);

    // Cells count from 0 and scale by the picture size: cell 3,5 starts at pixel 3 * 7 = 21, 5 * 7
    // = 35.
    DrawImageInCell(142, 3, 5, set);
    EXPECT_TRUE(FilledWith(21, 35, 27, 41, 142));
    EXPECT_EQ(platform::GetPixel(20, 35), Background);
    EXPECT_EQ(platform::GetPixel(28, 41), Background);
}

TEST_F(ImageDrawingTest, TextPlacesOnePicturePerCharacterAndSkipsTheUndrawable) {
    const std::string code200(1, static_cast<char>(200));
    // The character code is the picture number. A code of 0 or above NUMBLOCKS draws nothing but
    // still takes up its place, so the next character lands one cell further on. A blank is code
    // 32: drawn from a set of 143, left out with 31.
    const struct {
        const char* what;
        std::string text;
        int16_t numBlocks;
        bool byCell;
        int16_t x, y;  // cell or pixel
        int firstX, firstY;
        std::vector<int> expected;
    } cases[] = {
        {"cells", "AB", 143, true, 3, 5, 21, 35, {65, 66, Background}},
        {"pixels",
         "SCORE 120",
         143,
         false,
         156,
         187,
         156,
         187,
         {'S', 'C', 'O', 'R', 'E', ' ', '1', '2', '0', Background}},
        {"code 200 in cells", "A" + code200 + "B", 90, true, 0, 0, 0, 0, {65, Background, 66}},
        {"code 200 in pixels", "A" + code200 + "B", 90, false, 50, 9, 50, 9, {65, Background, 66}},
        {"code 0", std::string("A\0B", 3), 143, true, 1, 1, 7, 7, {65, Background, 66}},
        {"blank in a small set", "\x05 \x06", 31, false, 0, 100, 0, 100, {5, Background, 6}},
        {"empty", "", 143, true, 0, 0, 0, 0, {Background}},
    };
    for (const auto& c : cases) {
        platform::FillBox(0, 0, 319, 199, Background);
        const std::vector<int16_t> set = VgaSet(143, 7, 7);
        // This has to follow VgaSet, which has just set NUMBLOCKS to 143.
        LibrarySettings().NUMBLOCKS = c.numBlocks;
        if (c.byCell)
            DrawCellText(c.text, c.x, c.y, set);
        else
            DrawImageText(c.text, c.x, c.y, set);
        EXPECT_EQ(CellColours(c.firstX, c.firstY, static_cast<int>(c.expected.size())), c.expected)
            << c.what;
        // Each character's picture covers its whole cell.
        EXPECT_EQ(CellColours(c.firstX + 6, c.firstY + 6, static_cast<int>(c.expected.size())),
                  c.expected)
            << c.what;
    }
}

TEST_F(ImageDrawingTest, TranslationTableChoosesThePictures) {
    const std::vector<int16_t> set = VgaSet(143, 7, 7);
    ApplySettingCommand("TRANSLATIONTABLE ON");
    DrawCellText("AB", 0, 0, set);
    EXPECT_EQ(CellColours(0, 0, 2), (std::vector<int>{Background, Background}))
        << "an empty table draws nothing";

    // B and C get numbers outside the set and leave gaps. The second A, in cell 3, shows that the
    // position still moves on.
    TranslationTable()['A'] = 5;
    TranslationTable()['B'] = 144;  // beyond NUMBLOCKS
    TranslationTable()['C'] = -1;
    DrawImageText("ABCA", 0, 0, set);
    EXPECT_EQ(CellColours(0, 0, 4), (std::vector<int>{5, Background, Background, 5}));

    // With the table off the code counts again, so B draws picture 66 in cell 1, which starts at
    // pixel 7 and was still background.
    ApplySettingCommand("TRANSLATIONTABLE OFF");
    DrawCellText("B", 1, 0, set);
    EXPECT_EQ(platform::GetPixel(7, 0), 'B');
}

TEST_F(ImageDrawingTest, PicturesOutsideTheArrayDrawNothing) {
    const std::vector<int16_t> set = VgaSet(10, 7, 7);
    const std::vector<uint8_t> before = platform::ScreenPixels();
    // The extreme 16-bit values matter because an offset worked out from them in 16 bits would
    // wrap and could fall inside the array.
    for (int16_t picture : {11, 12, 500, -1, -32768, 32767}) DrawImageAt(picture, 0, 0, set);
    // The last picture cut short by the end of the array is not drawn either.
    const std::span<const int16_t> cut(set.data(), set.size() - 3);
    DrawImageAt(10, 0, 0, cut);
    EXPECT_EQ(platform::ScreenPixels(), before);
}

TEST_F(ImageDrawingTest, PicturesAtTheScreensEdgeAreClipped) {
    const std::vector<int16_t> set = VgaSet(10, 7, 7);
    // A 7-pixel picture at 316 would reach 322, so its first four columns show, on 316 to 319. At
    // -3 its last four show, on 0 to 3.
    DrawImageAt(9, 316, 196, set);
    EXPECT_TRUE(FilledWith(316, 196, 319, 199, 9));
    DrawImageAt(8, -3, -3, set);
    EXPECT_TRUE(FilledWith(0, 0, 3, 3, 8));
    EXPECT_EQ(platform::GetPixel(4, 0), Background);
}

}  // namespace
