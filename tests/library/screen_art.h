// Checks of the headless screen: a part of it against a picture written as
// text, and the character cells of labels written with the built-in font.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/screen/screen.h"

struct ArtColours {
    int background, light, dark, middle;
};

// One character a pixel: '.' the background, '0' black, 'L' 'D' 'M' the
// light, dark and middle bevel colours, '?' not compared. An empty text when
// the screen matches, else the first few differences.
inline std::string CompareArt(int x0, int y0, const std::vector<std::string>& rows,
                              const ArtColours& c) {
    const std::map<char, int> colourOf{
        {'.', c.background}, {'0', 0}, {'L', c.light}, {'D', c.dark}, {'M', c.middle}};
    std::ostringstream out;
    int shown = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t k = 0; k < rows[r].size(); ++k) {
            if (rows[r][k] == '?') continue;
            const int x = x0 + static_cast<int>(k), y = y0 + static_cast<int>(r);
            const int want = colourOf.at(rows[r][k]);
            const int got = platform::GetPixel(x, y);
            if (got != want && shown++ < 8)
                out << "(" << x << "," << y << ") is " << got << ", not " << want << "\n";
        }
    }
    return out.str();
}

// Pixels of a label's character cell: only black and the expected colour,
// and some of the latter.
inline void ExpectCharacterCell(int x, int y, int height, int colour) {
    int inked = 0;
    for (int dy = 0; dy < height; ++dy) {
        for (int dx = 0; dx < 8; ++dx) {
            const int got = platform::GetPixel(x + dx, y + dy);
            EXPECT_TRUE(got == 0 || got == colour) << "(" << x + dx << "," << y + dy << ") " << got;
            inked += got == colour;
        }
    }
    EXPECT_GT(inked, 0) << "cell at " << x << "," << y;
}
