/*
 * Reads the two colour sources, the letter table and the VGA palette, and turns a mode's colour
 * numbers into 8-bit RGB. Both readers walk the lines of a source, skip blanks and comments, split
 * the rest into words and pass the numbers through one range check that knows the path and line
 * for its message. A letter may go without a definition, while the palette must be complete before
 * it is returned. The RGB conversion reads no file: it takes CGA and EGA from the fixed tables
 * here and VGA from the given palette.
 */
#include "tools/assets/colours.h"

#include <cmath>

#include "tools/assets/source_text.h"

namespace assets {

namespace {

// The colour count of each mode, indexed by Mode.
constexpr std::array<int, 3> ColourCountOf = {4, 16, 256};

// Both bounds are inclusive. The callers cast the result to uint8_t without a further test, so
// their upper bound must stay at 255 or less.
int NumberIn(const SourceFile& file, const SourceLine& line, const std::string& word, int low,
             int high, const char* what) {
    int value = 0;
    if (!ParseInt(word, value) || value < low || value > high)
        Fail(file.path, line.number,
             std::string(what) + " must be a whole number " + std::to_string(low) + ".." +
                 std::to_string(high) + ", not \"" + word + "\"");
    return value;
}

// The 16 colours of the EGA and of the first 16 VGA registers, levels 0..3.
constexpr std::array<std::array<uint8_t, 3>, 16> EgaLevels = {{{0, 0, 0},
                                                               {0, 0, 2},
                                                               {0, 2, 0},
                                                               {0, 2, 2},
                                                               {2, 0, 0},
                                                               {2, 0, 2},
                                                               {2, 1, 0},
                                                               {2, 2, 2},
                                                               {1, 1, 1},
                                                               {1, 1, 3},
                                                               {1, 3, 1},
                                                               {1, 3, 3},
                                                               {3, 1, 1},
                                                               {3, 1, 3},
                                                               {3, 3, 1},
                                                               {3, 3, 3}}};

// These are 8-bit levels already, unlike the EGA levels above, so they are copied without scaling.
constexpr std::array<std::array<uint8_t, 3>, 4> CgaColours = {
    {{0, 0, 0}, {85, 255, 255}, {255, 85, 255}, {255, 255, 255}}};

}  // namespace

// A letter with no line keeps `defined` false and the number 0 in each mode, so a caller must test
// `defined` before it relies on a number.
ColourTable ReadColourTable(const std::string& path) {
    SourceFile file = ReadSourceFile(path);
    ColourTable table;
    for (const SourceLine& line : file.lines) {
        if (IsBlankOrComment(line.text)) continue;
        std::vector<std::string> words = SplitWords(line.text);
        if (words.size() < 5 || words[0].size() != 1)
            Fail(path, line.number, "expected: LETTER VGA EGA CGA NAME");
        // Read as unsigned, a byte above 127 fails the upper bound, which keeps the index inside
        // the 128 entries.
        unsigned char letter = static_cast<unsigned char>(words[0][0]);
        if (letter < 33 || letter > 126 || letter == '#')
            Fail(path, line.number, "a colour letter must be a printable character other than #");
        ColourLetter& entry = table.letters[letter];
        if (entry.defined)
            Fail(path, line.number, std::string("colour letter '") + words[0] + "' defined twice");
        entry.defined = true;
        // The line gives VGA, EGA, CGA, the reverse of the enum, so each number is stored by its
        // mode and not by its position.
        entry.number[static_cast<int>(Mode::Vga)] =
            static_cast<uint8_t>(NumberIn(file, line, words[1], 0, 255, "the VGA colour"));
        entry.number[static_cast<int>(Mode::Ega)] =
            static_cast<uint8_t>(NumberIn(file, line, words[2], 0, 15, "the EGA colour"));
        entry.number[static_cast<int>(Mode::Cga)] =
            static_cast<uint8_t>(NumberIn(file, line, words[3], 0, 3, "the CGA colour"));
        // The name is the rest of the line, its words joined by single spaces.
        for (size_t i = 4; i < words.size(); ++i) entry.name += (i > 4 ? " " : "") + words[i];
    }
    return table;
}

Palette ReadPalette(const std::string& path) {
    SourceFile file = ReadSourceFile(path);
    Palette palette{};
    // The line that gave each entry, with 0 for none yet; this relies on source lines being
    // numbered from 1.
    std::array<int, 256> definedAt{};
    // Both line forms store through this, so an entry given by a ramp and again by a single line,
    // or by two overlapping ramps, is refused.
    auto define = [&](const SourceLine& line, int index, Rgb rgb) {
        if (definedAt[index] != 0)
            Fail(path, line.number,
                 "palette entry " + std::to_string(index) + " already given at line " +
                     std::to_string(definedAt[index]));
        definedAt[index] = line.number;
        palette[index] = rgb;
    };
    for (const SourceLine& line : file.lines) {
        if (IsBlankOrComment(line.text)) continue;
        std::vector<std::string> words = SplitWords(line.text);
        if (words[0] == "ramp") {
            if (words.size() < 9) Fail(path, line.number, "expected: ramp FIRST LAST R G B R G B");
            int first = NumberIn(file, line, words[1], 0, 255, "the first entry");
            // The lower bound is `first` itself, so a ramp cannot run backwards; a ramp of one
            // entry is allowed.
            int last = NumberIn(file, line, words[2], first, 255, "the last entry");
            std::array<int, 6> ends{};
            for (int i = 0; i < 6; ++i)
                ends[i] = NumberIn(file, line, words[3 + i], 0, 63, "an intensity");
            for (int index = first; index <= last; ++index) {
                // t runs from 0 at the first entry to 1 at the last. With one entry it is set to
                // 0, which avoids a division by zero.
                double t = last == first ? 0.0 : double(index - first) / (last - first);
                // `ends` holds the first colour at 0..2 and the last at 3..5, so c + 3 is the same
                // channel at the other end. In a ramp over entries 10 to 14 with red from 0 to 63,
                // entry 11 has t = 0.25 and red 15.75, rounded to 16.
                auto mix = [&](int c) {
                    return static_cast<uint8_t>(std::lround(ends[c] + (ends[c + 3] - ends[c]) * t));
                };
                define(line, index, {mix(0), mix(1), mix(2)});
            }
            continue;
        }
        if (words.size() < 4) Fail(path, line.number, "expected: INDEX RED GREEN BLUE NAME");
        int index = NumberIn(file, line, words[0], 0, 255, "the palette entry");
        Rgb rgb{static_cast<uint8_t>(NumberIn(file, line, words[1], 0, 63, "red")),
                static_cast<uint8_t>(NumberIn(file, line, words[2], 0, 63, "green")),
                static_cast<uint8_t>(NumberIn(file, line, words[3], 0, 63, "blue"))};
        define(line, index, rgb);
    }
    for (int index = 0; index < 256; ++index)
        if (definedAt[index] == 0)
            Fail(path, 0, "palette entry " + std::to_string(index) + " is not given");
    return palette;
}

// The result has 256 colours in each mode; those past the mode's own count stay black.
std::array<std::array<uint8_t, 3>, 256> ScreenColours(Mode mode, const Palette& palette) {
    std::array<std::array<uint8_t, 3>, 256> colours{};
    int count = ColourCountOf[static_cast<int>(mode)];
    for (int i = 0; i < count; ++i) {
        if (mode == Mode::Cga) {
            colours[i] = CgaColours[i];
        } else if (mode == Mode::Ega) {
            // Levels 0..3 become 0, 85, 170 and 255.
            for (int c = 0; c < 3; ++c) colours[i][c] = static_cast<uint8_t>(EgaLevels[i][c] * 85);
        } else {
            const Rgb& rgb = palette[i];
            // 63 becomes 255, and 32 gives 129.52, rounded to 130.
            colours[i] = {static_cast<uint8_t>(std::lround(rgb.red * 255.0 / 63)),
                          static_cast<uint8_t>(std::lround(rgb.green * 255.0 / 63)),
                          static_cast<uint8_t>(std::lround(rgb.blue * 255.0 / 63))};
        }
    }
    return colours;
}

}  // namespace assets
