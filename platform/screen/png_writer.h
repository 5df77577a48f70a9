// PNG files on zlib, in indexed colour or 8-bit RGB and of any size: the
// screen shots, and the pictures the asset tools draw.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct PngImage {
    int width = 0, height = 0;
    // Row after row: one colour number a pixel when there is a palette,
    // else three bytes (red, green, blue) a pixel.
    const uint8_t* pixels = nullptr;
    std::span<const uint8_t> paletteRgb;  // three bytes a colour, at most 256 colours
};

// The file's bytes; empty when the image has no pixels or cannot be encoded.
std::vector<uint8_t> EncodePng(const PngImage& image);

// Encodes the image and writes it with ReplaceFile: "" or the DOS-style
// message of the failure.
std::string WritePng(const std::string& fileName, const PngImage& image);

}  // namespace platform
