// The colour letters of the picture sources and the 256-colour palette: one
// letter gives a pixel's colour number in each of the three display modes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace assets {

enum class Mode { Cga, Ega, Vga };
constexpr std::array<Mode, 3> AllModes = {Mode::Cga, Mode::Ega, Mode::Vga};

struct ColourLetter {
    bool defined = false;
    std::array<uint8_t, 3> number{};  // indexed by Mode
    std::string name;
};

struct ColourTable {
    std::array<ColourLetter, 128> letters{};
};

// Lines "LETTER VGA EGA CGA NAME...": VGA 0..255, EGA 0..15, CGA 0..3.
ColourTable ReadColourTable(const std::string& path);

// The colour number of a letter in a mode; the letter must be defined.
inline uint8_t ColourIn(const ColourTable& table, char letter, Mode mode) {
    return table.letters[static_cast<unsigned char>(letter)].number[static_cast<int>(mode)];
}

struct Rgb {
    uint8_t red = 0, green = 0, blue = 0;  // intensities 0..63
};
using Palette = std::array<Rgb, 256>;

// Lines "INDEX RED GREEN BLUE NAME..." and "ramp FIRST LAST R G B R G B"; every
// one of the 256 entries must be given exactly once.
Palette ReadPalette(const std::string& path);

// What each mode shows for its colour numbers, as 8-bit RGB: the fixed CGA
// and EGA colours, and the palette's intensities scaled from 0..63.
std::array<std::array<uint8_t, 3>, 256> ScreenColours(Mode mode, const Palette& palette);

}  // namespace assets
