// The binary layouts of the runtime files: stored pictures of each display
// mode, image sets, memory-image files, the palette and the ground table.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tools/assets/catalogue.h"
#include "tools/assets/colours.h"

namespace assets {

using Bytes = std::vector<uint8_t>;
using Words = std::vector<int16_t>;

struct ModeLayout {
    const char* extension;
    int bitsPerPixel;  // per plane
    int planes;
};
const ModeLayout& LayoutOf(Mode mode);

// A stored picture: word 0 the row width in bits per plane, word 1 the rows,
// then each row plane after plane, every plane's row padded to a whole byte,
// the leftmost pixel in the most significant bits.
Words StoredPicture(std::span<const uint8_t> colours, int width, int height, Mode mode);

// The pixels of a stored picture back as colour numbers (for checks and sheets).
std::vector<uint8_t> DecodeStoredPicture(std::span<const int16_t> picture, Mode mode, int& width,
                                         int& height);

// An image set: slot 0 holds SKIPSIZE, NUMBLOCKS, -, -, XSIZE, YSIZE; picture
// n starts at word n x SKIPSIZE. `pictures[n - 1]` is picture n.
Words ImageSet(const std::vector<std::vector<uint8_t>>& pictures, int width, int height, Mode mode);

// 256 entries of red, green, blue, 0.
Bytes PaletteData(const Palette& palette);
// Codes of block b at (dx, dy) at index b + 146 x (dx + 7 x dy).
Words GroundTable(const Catalogue& catalogue);

// Writes the bytes with the platform's writer (a file that differs only in
// case is the same file; replaced whole); a failure is a fault of the path.
void WriteBytes(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace assets
