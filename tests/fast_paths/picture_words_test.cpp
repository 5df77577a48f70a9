// Pictures put and saved a word at a time give what putting and reading them
// pixel by pixel gives, in every layout, action, width and place on screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/backend.h"
#include "platform/screen/screen.h"

namespace platform {
namespace {

struct ModeShape {
    int mode;
    int bits;  // per pixel in a plane
    int planes;
};
constexpr ModeShape Shapes[] = {{1, 2, 1}, {2, 1, 1}, {3, 1, 4}, {5, 8, 1}, {6, 1, 4}, {7, 1, 4}};
constexpr PutAction Actions[] = {PutAction::Pset, PutAction::Preset, PutAction::And, PutAction::Or,
                                 PutAction::Xor};

// The colour of pixel i of row r, read from the stored layout byte by byte.
int StoredColour(const ModeShape& m, const std::vector<uint8_t>& data, int rowBytes, int i, int r) {
    const uint8_t* row = data.data() + static_cast<size_t>(r * rowBytes * m.planes);
    if (m.bits == 8) return row[i];
    if (m.bits == 2) return (row[i / 4] >> (6 - 2 * (i % 4))) & 3;
    int c = 0;
    for (int p = 0; p < m.planes; ++p) c |= ((row[p * rowBytes + i / 8] >> (7 - i % 8)) & 1) << p;
    return c;
}

int Combined(PutAction a, int d, int c, int colours) {
    switch (a) {
        case PutAction::Pset:
            return c;
        case PutAction::Preset:
            return ~c & (colours - 1);
        case PutAction::And:
            return d & c;
        case PutAction::Or:
            return d | c;
        case PutAction::Xor:
            return d ^ c;
    }
    return -1;
}

// A picture of random bytes in an array of exactly the words it needs, so a
// read past its end shows under the address sanitizer.
// `extraBits` (fewer than a pixel's) make a width field that is no whole
// number of pixels: the rows are as many bytes as the bits need.
std::vector<int16_t> RandomPicture(const ModeShape& m, int width, int rows, std::mt19937& random,
                                   std::vector<uint8_t>& data, int& rowBytes, int extraBits = 0) {
    const int widthBits = width * m.bits + extraBits;
    rowBytes = (widthBits + 7) / 8;
    data.assign(static_cast<size_t>(rowBytes * m.planes * rows), 0);
    for (uint8_t& b : data) b = static_cast<uint8_t>(random());
    std::vector<int16_t> words = {static_cast<int16_t>(widthBits), static_cast<int16_t>(rows)};
    for (size_t i = 0; i < data.size(); i += 2)
        words.push_back(
            static_cast<int16_t>(data[i] | (i + 1 < data.size() ? data[i + 1] << 8 : 0)));
    return words;
}

void FillScreen(std::mt19937& random) {
    for (int y = 0; y < ScreenHeight(); ++y)
        for (int x = 0; x < ScreenWidth(); ++x) SetPixel(x, y, static_cast<int>(random()));
}

TEST(PictureWords, PutsMatchThePixelByPixelRule) {
    const int widths[] = {1, 3, 4, 5, 7, 8, 9, 12, 15, 16, 17, 23};
    std::mt19937 random(7);
    StartForTests();
    for (const ModeShape& m : Shapes) {
        SetScreenMode(m.mode);
        const int w = ScreenWidth(), h = ScreenHeight(), colours = ColourCount();
        FillScreen(random);
        for (int width : widths) {
            for (int rows : {1, 7}) {
                // Inside, against the right edge, in the bottom-right corner (the
                // framebuffer's last bytes in the largest mode), and clipped.
                const int places[][2] = {{0, 0},          {13, 9},
                                         {w - width, 50}, {w - width, h - rows},
                                         {-2, -3},        {w - 3, h - 2}};
                for (const auto& place : places) {
                    for (PutAction a : Actions) {
                        std::vector<uint8_t> data;
                        int rowBytes;
                        std::vector<int16_t> p =
                            RandomPicture(m, width, rows, random, data, rowBytes);
                        std::vector<uint8_t> expected = ScreenPixels();
                        for (int r = 0; r < rows; ++r)
                            for (int i = 0; i < width; ++i) {
                                const int x = place[0] + i, y = place[1] + r;
                                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                                uint8_t& d = expected[static_cast<size_t>(y * w + x)];
                                d = static_cast<uint8_t>(
                                    Combined(a, d, StoredColour(m, data, rowBytes, i, r), colours));
                            }
                        PutPicture(place[0], place[1], p, a);
                        ASSERT_EQ(ScreenPixels(), expected)
                            << "mode " << m.mode << " width " << width << " rows " << rows << " at "
                            << place[0] << "," << place[1] << " action " << static_cast<int>(a);
                    }
                }
            }
        }
    }
}

// A width field between whole pixels (the 256-colour and 2-bit layouts
// drop the part pixel but keep its row bytes), in an array of exactly the
// words it needs and in one a word short, which draws nothing.
TEST(PictureWords, WidthsBetweenWholePixelsAndShortArrays) {
    std::mt19937 random(13);
    StartForTests();
    for (const ModeShape& m : {Shapes[0], Shapes[3]}) {
        SetScreenMode(m.mode);
        const int w = ScreenWidth(), h = ScreenHeight(), colours = ColourCount();
        FillScreen(random);
        for (int width : {1, 4, 7, 8, 9}) {
            for (int extraBits = 1; extraBits < m.bits; ++extraBits) {
                for (int rows : {1, 7}) {
                    for (bool shortArray : {false, true}) {
                        std::vector<uint8_t> data;
                        int rowBytes;
                        std::vector<int16_t> p =
                            RandomPicture(m, width, rows, random, data, rowBytes, extraBits);
                        if (shortArray) p.pop_back();
                        std::vector<uint8_t> expected = ScreenPixels();
                        if (!shortArray)
                            for (int r = 0; r < rows; ++r)
                                for (int i = 0; i < width; ++i) {
                                    uint8_t& d =
                                        expected[static_cast<size_t>((20 + r) * w + 30 + i)];
                                    d = static_cast<uint8_t>(
                                        Combined(PutAction::Xor, d,
                                                 StoredColour(m, data, rowBytes, i, r), colours));
                                }
                        PutPicture(30, 20, p, PutAction::Xor);
                        ASSERT_EQ(ScreenPixels(), expected)
                            << "mode " << m.mode << " width " << width << " + " << extraBits
                            << " bits, rows " << rows << (shortArray ? ", a word short" : "");
                    }
                }
            }
        }
        (void)h;
    }
}

// A masked move (the ball's) does what its four calls do, on the screen, in
// the background's words and in what it returns: in every layout, wholly on
// the screen or not, with and without a background to put back, with a
// background array too small to save into, and with a mask read from the
// background's own array.
TEST(PictureWords, AMaskedMoveDoesWhatItsFourCallsDo) {
    std::mt19937 random(17);
    StartForTests();
    for (const ModeShape& m : Shapes) {
        SetScreenMode(m.mode);
        const int w = ScreenWidth(), h = ScreenHeight();
        FillScreen(random);
        std::vector<int16_t> screen(2 + static_cast<size_t>(w) * h / 2 + 8);
        ASSERT_TRUE(SaveRect(0, 0, w - 1, h - 1, screen));
        std::vector<uint8_t> data;
        int rowBytes;
        const std::vector<int16_t> mask = RandomPicture(m, 7, 7, random, data, rowBytes);
        const std::vector<int16_t> ball = RandomPicture(m, 7, 7, random, data, rowBytes);
        const std::vector<int16_t> narrow = RandomPicture(m, 6, 7, random, data, rowBytes);
        struct Case {
            const char* what;
            int fromX, fromY, x, y;
            bool putBack;
            size_t backgroundWords;
            bool maskInBackground;
        } cases[] = {
            {"one pixel on", 100, 80, 101, 80, true, 201, false},
            {"one pixel down", 100, 80, 100, 81, true, 201, false},
            {"far apart", 20, 30, 200, 150, true, 201, false},
            {"nothing to put back", 20, 30, 60, 40, false, 201, false},
            {"into the top-left corner", 1, 1, 0, 0, true, 201, false},
            {"against the bottom-right edge", w - 8, h - 8, w - 7, h - 7, true, 201, false},
            {"partly off the screen", 3, 3, -2, -3, true, 201, false},
            {"from off the screen", -2, -3, 4, 4, true, 201, false},
            {"a background array too small", 50, 50, 51, 50, true, 20, false},
            {"the mask in the background's array", 50, 50, 51, 51, true, 201, true},
        };
        for (const Case& c : cases) {
            for (bool narrowMask : {false, true}) {
                // The background as the game keeps it: what was saved at the old place.
                std::vector<int16_t> first(c.backgroundWords, -1);
                const bool had = SaveRect(c.fromX, c.fromY, c.fromX + 6, c.fromY + 6, first);
                if (!had) first[0] = first[1] = 0;
                const std::span<const int16_t> maskWords =
                    c.maskInBackground ? std::span<const int16_t>(first).subspan(2)
                                       : std::span<const int16_t>(narrowMask ? narrow : mask);
                std::vector<int16_t> background = first;
                std::vector<int16_t> maskCopy(maskWords.begin(), maskWords.end());
                if (c.putBack) PutPicture(c.fromX, c.fromY, background, PutAction::Pset);
                const bool savedByCalls = SaveRect(c.x, c.y, c.x + 6, c.y + 6, background);
                PutPicture(c.x, c.y,
                           c.maskInBackground ? std::span<const int16_t>(background).subspan(2)
                                              : std::span<const int16_t>(maskCopy),
                           PutAction::And);
                PutPicture(c.x, c.y, ball, PutAction::Or);
                const std::vector<uint8_t> byCalls = ScreenPixels();
                const std::vector<int16_t> backgroundByCalls = background;
                PutPicture(0, 0, screen, PutAction::Pset);

                background = first;
                const bool savedByMove = MoveMaskedPicture(
                    c.putBack, c.fromX, c.fromY, background, c.x, c.y, 7, 7,
                    c.maskInBackground ? std::span<const int16_t>(background).subspan(2)
                                       : std::span<const int16_t>(maskCopy),
                    ball);
                const std::string what = std::string(c.what) +
                                         (narrowMask ? ", a narrow mask" : "") + " in mode " +
                                         std::to_string(m.mode);
                EXPECT_EQ(ScreenPixels(), byCalls) << what;
                EXPECT_EQ(background, backgroundByCalls) << what;
                EXPECT_EQ(savedByMove, savedByCalls) << what;
                PutPicture(0, 0, screen, PutAction::Pset);
            }
        }
    }
}

TEST(PictureWords, SavedRectanglesHoldWhatEachPixelShows) {
    std::mt19937 random(11);
    StartForTests();
    for (const ModeShape& m : Shapes) {
        SetScreenMode(m.mode);
        const int w = ScreenWidth(), h = ScreenHeight();
        FillScreen(random);
        const int rects[][4] = {{0, 0, 6, 6},
                                {5, 7, 21, 9},
                                {w - 9, h - 3, w - 1, h - 1},
                                {-4, -2, 3, 4},
                                {w - 3, 10, w + 5, 12},
                                {30, 40, 30, 40},
                                // Eight and four pixels a row, many rows: the last row's word
                                // ends at the data's end or beyond it.
                                {100, 50, 107, 57},
                                {10, 20, 13, 31},
                                {w - 8, h - 8, w - 1, h - 1}};
        for (const auto& rect : rects) {
            const int width = rect[2] - rect[0] + 1, rows = rect[3] - rect[1] + 1;
            const int rowBytes = (width * m.bits + 7) / 8;
            const size_t bytes = static_cast<size_t>(rowBytes * m.planes * rows);
            // Stale words in the buffer must not show through the padding.
            std::vector<int16_t> buffer(2 + (bytes + 1) / 2, -1);
            ASSERT_TRUE(SaveRect(rect[0], rect[1], rect[2], rect[3], buffer));
            std::vector<uint8_t> expected(((bytes + 1) / 2) * 2, 0);
            for (int r = 0; r < rows; ++r)
                for (int i = 0; i < width; ++i) {
                    const int c = GetPixel(rect[0] + i, rect[1] + r);
                    uint8_t* row = expected.data() + static_cast<size_t>(r * rowBytes * m.planes);
                    if (m.bits == 8)
                        row[i] = static_cast<uint8_t>(c);
                    else if (m.bits == 2)
                        row[i / 4] |= static_cast<uint8_t>(c << (6 - 2 * (i % 4)));
                    else
                        for (int p = 0; p < m.planes; ++p)
                            if (c & (1 << p))
                                row[p * rowBytes + i / 8] |= static_cast<uint8_t>(0x80 >> (i % 8));
                }
            std::vector<uint8_t> saved(expected.size());
            for (size_t k = 0; k < saved.size(); ++k)
                saved[k] =
                    static_cast<uint8_t>(static_cast<uint16_t>(buffer[2 + k / 2]) >> (8 * (k % 2)));
            EXPECT_EQ(buffer[0], width * m.bits);
            EXPECT_EQ(buffer[1], rows);
            EXPECT_EQ(saved, expected)
                << "mode " << m.mode << " rect " << rect[0] << "," << rect[1];
        }
    }
}

}  // namespace
}  // namespace platform
