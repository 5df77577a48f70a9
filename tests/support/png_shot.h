// Reading back the PNG shots the programs write: 8-bit indexed pictures with
// their palette, and 8-bit RGB pictures (the asset compiler's sheets).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct Shot {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;   // colour numbers, a byte a pixel (indexed pictures only)
    std::vector<uint8_t> palette;  // three bytes a colour number
    std::vector<uint8_t> rgb;      // three bytes a pixel, row after row
    std::string error;             // why the file could not be read; width is then 0

    // The colour number at (x, y); -1 outside the picture.
    int At(int x, int y) const;
};

// Checks the signature, every chunk's CRC, the header and the image data's
// exact length, and undoes the row filters.
Shot ReadShot(const std::string& path);

}  // namespace testing_support
