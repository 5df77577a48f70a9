/*
 * Draws on the platform's screen and reads the result back pixel by pixel. The screen, its mode
 * and its palette are shared state, so a test calls StartForTests and then SetScreenMode before
 * drawing. Pictures are arrays of 16-bit words, two for the size and then packed rows, and their
 * bit layout depends on the current mode. PutPicture unpacks them, SaveRect makes them, and the
 * remaining tests cover drawing, palettes and the size of each mode.
 */
#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/screen/screen.h"

namespace platform {
namespace {

// A picture built from its bytes: width bits per plane, rows, then the data.
std::vector<int16_t> Picture(int widthBits, int rows, const std::vector<uint8_t>& bytes) {
    std::vector<int16_t> words = {static_cast<int16_t>(widthBits), static_cast<int16_t>(rows)};
    for (size_t i = 0; i < bytes.size(); i += 2) {
        // An odd last byte is paired with a zero high byte. Bytes 7 and 200 become 0xC807, which
        // is negative as an int16_t but keeps its bits.
        int low = bytes[i], high = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        words.push_back(static_cast<int16_t>(low | (high << 8)));
    }
    return words;
}

std::vector<int> Row(int x, int y, int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(GetPixel(x + i, y));
    return out;
}

// widthBits is not the pixel count: in mode 1 a pixel takes two bits, so 8 means four pixels, and
// in mode 5 it takes eight, so 24 means three.
struct LayoutCase {
    int mode;
    int widthBits;
    std::vector<uint8_t> bytes;  // one row
    std::vector<int> colours;    // what it shows
};

TEST(PutPicture, DecodesTheLayoutOfEachMode) {
    // The highest bits are the leftmost pixel. In the planar rows pixel 0 has its bit set in
    // planes 0 and 3, giving 1 + 8 = 9, and pixel 2 in planes 0 and 1, giving 3.
    const LayoutCase cases[] = {
        {1, 8, {0b00011011}, {0, 1, 2, 3}},
        {1, 6, {0b11100100}, {3, 2, 1}},
        {2, 10, {0b10110000, 0b01000000}, {1, 0, 1, 1, 0, 0, 0, 0, 0, 1}},
        // planes 0..3 of one row: colour of pixel i has bit p from plane p
        {7, 4, {0b1010'0000, 0b0110'0000, 0b0001'0000, 0b1000'0000}, {9, 2, 3, 4}},
        {3, 4, {0b1010'0000, 0b0110'0000, 0b0001'0000, 0b1000'0000}, {9, 2, 3, 4}},
        {4, 4, {0b1010'0000, 0b0110'0000, 0b0001'0000, 0b1000'0000}, {9, 2, 3, 4}},
        {6, 4, {0b1010'0000, 0b0110'0000, 0b0001'0000, 0b1000'0000}, {9, 2, 3, 4}},
        {5, 24, {7, 200, 255}, {7, 200, 255}},
    };
    StartForTests();
    for (const LayoutCase& c : cases) {
        SetScreenMode(c.mode);
        std::vector<int16_t> p = Picture(c.widthBits, 1, c.bytes);
        PutPicture(10, 5, p, PutAction::Pset);
        EXPECT_EQ(Row(10, 5, static_cast<int>(c.colours.size())), c.colours) << "mode " << c.mode;
        // The pixel after the picture must stay 0, so padding bits at the end of a row are not
        // drawn.
        EXPECT_EQ(GetPixel(10 + static_cast<int>(c.colours.size()), 5), 0) << "mode " << c.mode;
    }
}

TEST(PutPicture, RowsArePaddedToWholeBytesPerPlane) {
    StartForTests();
    SetScreenMode(7);
    // Two rows of 3 pixels: each row has four planes of one byte.
    std::vector<int16_t> p = Picture(3, 2, {0xE0, 0, 0, 0, 0x20, 0x40, 0, 0x80});
    PutPicture(0, 0, p, PutAction::Pset);
    EXPECT_EQ(Row(0, 0, 3), (std::vector<int>{1, 1, 1}));
    // The second row starts at byte 4. Its 0x20 gives pixel 2 colour 1, 0x40 in plane 1 gives
    // pixel 1 colour 2, and 0x80 in plane 3 gives pixel 0 colour 8.
    EXPECT_EQ(Row(0, 1, 3), (std::vector<int>{8, 2, 1}));
}

TEST(PutPicture, Actions) {
    // The picture's colour is 12, binary 1100, and the screen holds 5, binary 0101. And gives 4,
    // Or 13 and Xor 9; Preset ignores the screen and inverts 12 within four bits to 3.
    struct Case {
        PutAction action;
        int before;
        int result;
    } cases[] = {
        {PutAction::Pset, 5, 12}, {PutAction::Preset, 5, 3}, {PutAction::And, 5, 4},
        {PutAction::Or, 5, 13},   {PutAction::Xor, 5, 9},
    };
    StartForTests();
    SetScreenMode(7);
    std::vector<int16_t> p = Picture(1, 1, {0, 0, 0x80, 0x80});  // colour 12
    for (const Case& c : cases) {
        // Restores the old colour each time, since the previous action has changed the pixel.
        SetPixel(3, 3, c.before);
        PutPicture(3, 3, p, c.action);
        EXPECT_EQ(GetPixel(3, 3), c.result) << static_cast<int>(c.action);
    }
    SetScreenMode(5);
    std::vector<int16_t> q = Picture(8, 1, {0x0F});
    SetPixel(0, 0, 0x33);
    PutPicture(0, 0, q, PutAction::Preset);
    // In mode 5 the inversion covers all eight bits, so 0x0F becomes 0xF0.
    EXPECT_EQ(GetPixel(0, 0), 0xF0);
}

TEST(PutPicture, ClipsAtTheScreenEdges) {
    StartForTests();
    SetScreenMode(5);
    std::vector<int16_t> p = Picture(24, 2, {1, 2, 3, 4, 5, 6});
    PutPicture(-1, -1, p, PutAction::Pset);
    // At -1, -1 the first row and the first column fall outside, which leaves 5 and 6 from the
    // second row 4, 5, 6.
    EXPECT_EQ(Row(0, 0, 3), (std::vector<int>{5, 6, 0}));
    PutPicture(318, 199, p, PutAction::Pset);
    EXPECT_EQ(Row(318, 199, 2), (std::vector<int>{1, 2}));
    // Positions wholly off the screen, up to the ends of the 16-bit range, must draw nothing and
    // do no harm.
    PutPicture(5000, -5000, p, PutAction::Pset);
    PutPicture(-32768, 32767, p, PutAction::Pset);
}

TEST(PutPicture, DrawsNothingWhenThePictureDoesNotFitItsSpan) {
    StartForTests();
    SetScreenMode(5);
    // 49 data bytes fill 25 words, the last one padded, so the whole picture is 27 words long.
    std::vector<int16_t> p = Picture(8 * 7, 7, std::vector<uint8_t>(49, 9));
    std::span<const int16_t> whole(p);
    // Being one word short drops the last pixel's byte, and then nothing at all is drawn, not even
    // the rows that are there.
    PutPicture(0, 0, whole.first(whole.size() - 1), PutAction::Pset);
    EXPECT_EQ(GetPixel(0, 0), 0);
    PutPicture(0, 0, whole.first(1), PutAction::Pset);
    PutPicture(0, 0, std::span<const int16_t>(), PutAction::Pset);
    std::vector<int16_t> nonsense = {-8, 7, 0, 0};
    PutPicture(0, 0, nonsense, PutAction::Pset);
    // The size claims far more data than the two words that follow, so it must be checked against
    // the span before anything is drawn.
    nonsense = {32767, 32767, 0, 0};
    PutPicture(0, 0, nonsense, PutAction::Pset);
    EXPECT_EQ(GetPixel(0, 0), 0);
    PutPicture(0, 0, whole, PutAction::Pset);
    // Pixel 6, 6 is byte 48, held in the last word. Drawing it shows that the earlier refusals
    // came from the missing data and not from the picture itself.
    EXPECT_EQ(GetPixel(6, 6), 9);
}

// The test pattern runs past the colour count of the smaller modes, where SetPixel reduces it, so
// the colours are read back before clearing and not computed.
TEST(SaveRect, RoundTripsInEveryMode) {
    StartForTests();
    for (int mode = 1; mode <= 7; ++mode) {
        SetScreenMode(mode);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 11; ++x) SetPixel(20 + x, 30 + y, x * 7 + y * 3);
        std::vector<int16_t> buffer(400, 0);
        ASSERT_TRUE(SaveRect(30, 38, 20, 30, buffer)) << mode;  // corners in either order
        std::vector<int> before;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 11; ++x) before.push_back(GetPixel(20 + x, 30 + y));
        // Clearing first means the pixels compared afterwards can only come from the buffer.
        ClearScreen();
        PutPicture(20, 30, buffer, PutAction::Pset);
        std::vector<int> after;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 11; ++x) after.push_back(GetPixel(20 + x, 30 + y));
        EXPECT_EQ(after, before) << "mode " << mode;
        EXPECT_EQ(GetPixel(31, 30), 0) << mode;
        // Two words go to the size, so one is left for 99 pixels and SaveRect must refuse.
        std::vector<int16_t> tiny(3);
        EXPECT_FALSE(SaveRect(20, 30, 30, 38, tiny)) << mode;
    }
}

TEST(Drawing, LinesBoxesAndColoursModulo) {
    StartForTests();
    SetScreenMode(1);
    DrawLine(0, 0, 4, 2, 3);
    EXPECT_EQ(GetPixel(0, 0), 3);
    EXPECT_EQ(GetPixel(4, 2), 3);
    // The line from 0, 0 to 4, 2 passes exactly through its midpoint.
    EXPECT_EQ(GetPixel(2, 1), 3);
    SetPixel(10, 10, 6);  // 6 mod 4
    EXPECT_EQ(GetPixel(10, 10), 2);
    // The corners come in reverse order and both belong to the box, so 50 is filled and 51 is not.
    FillBox(50, 50, 40, 40, 1);
    EXPECT_EQ(GetPixel(40, 40), 1);
    EXPECT_EQ(GetPixel(50, 50), 1);
    EXPECT_EQ(GetPixel(51, 50), 0);
    DrawBox(100, 100, 110, 105, 2);
    EXPECT_EQ(GetPixel(110, 105), 2);
    // DrawBox draws only the outline, and the inside keeps its colour.
    EXPECT_EQ(GetPixel(105, 103), 0);
    EXPECT_EQ(GetPixel(-1, 0), 0);
    SetPixel(400, 0, 1);  // outside: nothing
    FillBox(-100, -100, 1000, 1000, 3);
    EXPECT_EQ(GetPixel(319, 199), 3);
}

TEST(Palette, DefaultsPerModeAndSixBitEntries) {
    StartForTests();
    struct Case {
        int mode;
        int count;
        std::vector<uint8_t> first;  // leading colours as RGB
    } cases[] = {
        {1, 4, {0, 0, 0, 85, 255, 255, 255, 85, 255, 255, 255, 255}},
        {2, 2, {0, 0, 0, 255, 255, 255}},
        {7, 16, {0, 0, 0, 0, 0, 170, 0, 170, 0, 0, 170, 170, 170, 0, 0, 170, 0, 170, 170, 85, 0}},
        {5, 256, {0, 0, 0, 0, 0, 170, 0, 170, 0}},
    };
    for (const Case& c : cases) {
        SetScreenMode(c.mode);
        EXPECT_EQ(ColourCount(), c.count);
        std::vector<uint8_t> rgb = ScreenPaletteRgb();
        ASSERT_EQ(rgb.size(), 3u * c.count);
        EXPECT_EQ(std::vector<uint8_t>(rgb.begin(), rgb.begin() + c.first.size()), c.first);
    }
    SetPaletteEntry(200, 63, 32, 1);
    std::vector<uint8_t> rgb = ScreenPaletteRgb();
    // Entry 200 starts at byte 200 * 3 = 600. Six-bit values are scaled to 255, so 63 gives 255
    // and 1 gives 4.05, rounded to 4.
    EXPECT_EQ(rgb[600], 255);
    EXPECT_EQ(rgb[601], 130);  // round(32 * 255 / 63)
    EXPECT_EQ(rgb[602], 4);
}

TEST(Modes, GeometryOfEachCode) {
    StartForTests();
    struct Case {
        int mode, width, height, colours;
    } cases[] = {{0, 80, 25, 16},   {1, 320, 200, 4},   {2, 640, 200, 2},  {3, 640, 200, 16},
                 {4, 640, 350, 16}, {5, 320, 200, 256}, {6, 640, 480, 16}, {7, 320, 200, 16}};
    for (const Case& c : cases) {
        SetScreenMode(c.mode);
        EXPECT_EQ(ScreenMode(), c.mode);
        EXPECT_EQ(ScreenWidth(), c.width);
        EXPECT_EQ(ScreenHeight(), c.height);
        EXPECT_EQ(ColourCount(), c.colours);
    }
    // An unknown code is ignored, so the mode stays 7, the last one set by the table.
    SetScreenMode(9);
    EXPECT_EQ(ScreenMode(), 7);
}

}  // namespace
}  // namespace platform
