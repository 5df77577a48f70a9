// The built-in font's pictures and the code page 437 names of its codes.
#include "platform/text/font.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

namespace {

// Checks the glyph bitmaps and the UTF-8 text that the platform returns for its character codes. A
// glyph is read as eight row bytes from top to bottom, with bit 7 as the leftmost pixel and bit 0
// as the rightmost. The glyph tests examine lit pixels, cell edges and exact block shapes; the
// text tests use a strict UTF-8 counter or compare with known strings. The tests share no state,
// so their order is free.
int LitCount(uint8_t bits) {
    int count = 0;
    // Each pass clears the lowest set bit, so the loop runs once per lit pixel: 0x28 becomes 0x20,
    // then 0, and the count is 2.
    for (; bits != 0; bits &= static_cast<uint8_t>(bits - 1)) ++count;
    return count;
}

// Bytes in a UTF-8 sequence that starts with `lead`; 0 for a byte that
// cannot start one.
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    // Continuation bytes (0x80 to 0xBF) and bytes from 0xF8 up end here. Leads such as 0xC0 or
    // 0xF5 still get a length and are refused by the value checks in CodePoints.
    return 0;
}

// Number of code points in `text`, or -1 when it is not well-formed UTF-8.
int CodePoints(const std::string& text) {
    int count = 0;
    for (size_t i = 0; i < text.size(); ++count) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = SequenceLength(lead);
        // Checked before any continuation byte is read, so a sequence cut off by the end of the
        // text gives -1. Empty text skips the loop and counts 0.
        if (length == 0 || i + length > text.size()) return -1;
        // The shifted mask drops the length marker: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four. For C2 A0 the lead leaves 2, and the loop below makes it (2 << 6) | 0x20 = 0xA0.
        uint32_t point = length == 1 ? lead : lead & (0x7Fu >> length);
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 0x2) return -1;
            point = (point << 6) | (next & 0x3Fu);
        }
        // Indexed by sequence length: C0 80 decodes to 0, below the 0x80 that two bytes must
        // reach, so it is refused.
        static constexpr uint32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (length > 1 && point < kSmallest[length]) return -1;  // overlong
        if (point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return -1;
        i += length;
    }
    return count;
}

TEST(FontGlyph, EveryPrintableCharacterIsDrawnAndKeepsItsRightColumnDark) {
    for (int code = 33; code <= 126; ++code) {
        const uint8_t* rows = platform::FontGlyph(static_cast<unsigned char>(code));
        int lit = 0;
        for (int row = 0; row < 8; ++row) {
            lit += LitCount(rows[row]);
            EXPECT_EQ(rows[row] & 1, 0) << "code " << code << " row " << row;
        }
        EXPECT_GT(lit, 0) << "code " << code;
    }
}

TEST(FontGlyph, OnlyDescendersReachTheLastRow) {
    const std::string descenders = "gjpqy,;_";
    for (int code = 33; code <= 126; ++code) {
        const uint8_t* rows = platform::FontGlyph(static_cast<unsigned char>(code));
        // The comparison works both ways: a listed character must touch the last row, and the
        // others must leave it dark.
        const bool descends = descenders.find(static_cast<char>(code)) != std::string::npos;
        // Everything else stands seven rows high at most, so lines never touch.
        EXPECT_EQ(rows[7] != 0, descends) << "'" << static_cast<char>(code) << "'";
    }
}

TEST(FontGlyph, BlanksAreEmpty) {
    for (unsigned char code : {0, 32, 255}) {
        const uint8_t* rows = platform::FontGlyph(code);
        for (int row = 0; row < 8; ++row) EXPECT_EQ(rows[row], 0) << "code " << int(code);
    }
}

TEST(FontGlyph, BlockCharactersFillTheirPartOfTheCell) {
    struct Case {
        unsigned char code;
        uint8_t rows[8];
    };
    const Case cases[] = {
        {219, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {220, {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
        {221, {0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0}},
        {222, {0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F}},
        {223, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const uint8_t* rows = platform::FontGlyph(c.code);
        for (int row = 0; row < 8; ++row) EXPECT_EQ(rows[row], c.rows[row]) << int(c.code);
    }
}

TEST(FontGlyph, ShadesGetDarkerStepByStep) {
    int previous = 0;
    for (unsigned char code : {176, 177, 178, 219}) {
        const uint8_t* rows = platform::FontGlyph(code);
        int lit = 0;
        for (int row = 0; row < 8; ++row) lit += LitCount(rows[row]);
        // Starting from 0, the first shade must light at least one pixel. Only the amount counts,
        // not the pattern.
        EXPECT_GT(lit, previous) << "code " << int(code);
        previous = lit;
    }
}

// Frames are built from these pieces, so every arm has to leave the cell on
// the same row or column as its neighbour's arm enters: single lines on
// column 3 and row 3, double lines on columns 2 and 4 and rows 2 and 4.
TEST(FontGlyph, LineCharactersMeetTheirNeighboursAtTheCellEdges) {
    struct Case {
        unsigned char code;
        const char* arms;  // up, down, left, right: 0 none, 1 single, 2 double
    };
    const Case cases[] = {
        {179, "1100"}, {180, "1110"}, {181, "1120"}, {182, "2210"}, {183, "0210"}, {184, "0120"},
        {185, "2220"}, {186, "2200"}, {187, "0220"}, {188, "2020"}, {189, "2010"}, {190, "1020"},
        {191, "0110"}, {192, "1001"}, {193, "1011"}, {194, "0111"}, {195, "1101"}, {196, "0011"},
        {197, "1111"}, {198, "1102"}, {199, "2201"}, {200, "2002"}, {201, "0202"}, {202, "2022"},
        {203, "0222"}, {204, "2202"}, {205, "0022"}, {206, "2222"}, {207, "1022"}, {208, "2011"},
        {209, "0122"}, {210, "0211"}, {211, "2001"}, {212, "1002"}, {213, "0102"}, {214, "0201"},
        {215, "2211"}, {216, "1122"}, {217, "1010"}, {218, "0101"},
    };
    // Indexed by the arm digit. Counting from bit 7, 0x10 is position 3 and 0x28 is positions 2
    // and 4.
    const uint8_t kEdge[3] = {0x00, 0x10, 0x28};  // the same masks serve rows and columns
    for (const Case& c : cases) {
        const uint8_t* rows = platform::FontGlyph(c.code);
        uint8_t left = 0, right = 0;
        for (int row = 0; row < 8; ++row) {
            // Packs the outer columns into bytes with row 0 at bit 7, so the row masks fit them: a
            // lit left pixel in row 3 gives 1 << 4 = 0x10.
            left |= static_cast<uint8_t>(((rows[row] >> 7) & 1) << (7 - row));
            right |= static_cast<uint8_t>((rows[row] & 1) << (7 - row));
        }
        // The whole edge must equal its mask, so a stray pixel fails as well as a missing arm.
        // Code 201, "0202", needs 0x28 at the bottom and right and dark edges at the top and left.
        EXPECT_EQ(rows[0], kEdge[c.arms[0] - '0']) << "top of " << int(c.code);
        EXPECT_EQ(rows[7], kEdge[c.arms[1] - '0']) << "bottom of " << int(c.code);
        EXPECT_EQ(left, kEdge[c.arms[2] - '0']) << "left of " << int(c.code);
        EXPECT_EQ(right, kEdge[c.arms[3] - '0']) << "right of " << int(c.code);
    }
}

TEST(CharacterUtf8, EveryCodeIsOneWellFormedCharacter) {
    std::set<std::string> seen;
    for (int code = 0; code < 256; ++code) {
        const std::string text = platform::CharacterUtf8(static_cast<unsigned char>(code));
        EXPECT_EQ(CodePoints(text), 1) << "code " << code;
        // Code 0 stays out of the duplicate check because it shares the space with code 32.
        if (code != 0) {
            EXPECT_TRUE(seen.insert(text).second) << "code " << code << " repeats";
        }
    }
}

TEST(CharacterUtf8, PrintableAsciiIsItself) {
    for (int code = 32; code <= 126; ++code) {
        EXPECT_EQ(platform::CharacterUtf8(static_cast<unsigned char>(code)),
                  std::string(1, static_cast<char>(code)));
    }
}

TEST(CharacterUtf8, KnownCodePage437Characters) {
    struct Case {
        unsigned char code;
        const char* text;
    };
    const Case cases[] = {
        {0, " "},   {1, "☺"},   {31, "▼"},  {65, "A"},  {92, "\\"},        {127, "⌂"}, {128, "Ç"},
        {154, "Ü"}, {176, "░"}, {179, "│"}, {196, "─"}, {201, "╔"},        {218, "┌"}, {219, "█"},
        {224, "α"}, {225, "ß"}, {248, "°"}, {254, "■"}, {255, "\xC2\xA0"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(platform::CharacterUtf8(c.code), c.text) << "code " << int(c.code);
    }
}

}  // namespace
