// RGB pictures for the contact sheets and rack pictures, written as PNG files
// by the platform's PNG writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assets {

struct RgbImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // three bytes a pixel, row after row
    void Set(int x, int y, const uint8_t* colour) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        uint8_t* p = &rgb[static_cast<size_t>((y * width + x) * 3)];
        p[0] = colour[0], p[1] = colour[1], p[2] = colour[2];
    }
};

RgbImage MakeRgbImage(int width, int height, const uint8_t* background);
void WritePng(const std::string& path, const RgbImage& image);

}  // namespace assets
