/*
 * Loads a PNG file into memory, walks its chunks and gives back the picture as RGB bytes, with the
 * colour numbers too if it is indexed. Header, palette and image data are gathered first; the data
 * is then inflated in one go, its row filters are undone, and colour numbers are looked up in the
 * palette. The later steps rely on the earlier checks, since the size in the header fixes the
 * buffers. A failure gives back a fresh result with the reason and no part of the picture.
 */
#include "support/png_shot.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace testing_support {

namespace {

using Bytes = std::vector<uint8_t>;

// The caller makes sure that four bytes are there. Widening comes before the shift, as a byte
// promoted to int could overflow on a shift by 24.
uint32_t BigEndian(const Bytes& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) |
           b[at + 3];
}

Shot Failed(const std::string& path, const std::string& why) {
    Shot shot;
    shot.error = path + ": " + why;
    return shot;
}

// Ties go to left, then up, an order the PNG format fixes. With left 10, up 20 and upLeft 15 the
// estimate is 15, the distances are 5, 5 and 0, and 15 is taken.
uint8_t Paeth(int left, int up, int upLeft) {
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up),
              toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<uint8_t>(left);
    return static_cast<uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// The rows without their filter bytes, each filter undone; false on an
// unknown filter type.
bool Unfilter(const Bytes& raw, size_t rowBytes, int height, size_t pixelBytes, Bytes& out) {
    out.assign(rowBytes * static_cast<size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        const uint8_t type = raw[static_cast<size_t>(y) * (rowBytes + 1)];
        if (type > 4) return false;
        const uint8_t* in = &raw[static_cast<size_t>(y) * (rowBytes + 1) + 1];
        uint8_t* row = &out[static_cast<size_t>(y) * rowBytes];
        const uint8_t* above = y > 0 ? row - rowBytes : nullptr;
        for (size_t i = 0; i < rowBytes; ++i) {
            // Neighbours are read from bytes already restored, so the rows must be worked through
            // in order. Stepping back by pixelBytes pairs like samples, red with red; a neighbour
            // outside the picture counts as 0.
            const int left = i >= pixelBytes ? row[i - pixelBytes] : 0;
            const int up = above ? above[i] : 0;
            const int upLeft = above && i >= pixelBytes ? above[i - pixelBytes] : 0;
            const int predicted = type == 1   ? left
                                  : type == 2 ? up
                                  : type == 3 ? (left + up) / 2
                                  : type == 4 ? Paeth(left, up, upLeft)
                                              : 0;
            // The cast wraps modulo 256, as the filters need: 200 + 100 is stored as 44.
            row[i] = static_cast<uint8_t>(in[i] + predicted);
        }
    }
    return true;
}

}  // namespace

int Shot::At(int x, int y) const {
    // An RGB picture has no colour numbers, so it gives -1 everywhere.
    if (x < 0 || y < 0 || x >= width || y >= height || pixels.empty()) return -1;
    return pixels[static_cast<size_t>(y) * width + x];
}

Shot ReadShot(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Failed(path, "cannot be opened");
    const Bytes file((std::istreambuf_iterator<char>(in)), {});
    const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (file.size() < 8 || !std::equal(signature.begin(), signature.end(), file.begin()))
        return Failed(path, "is not a PNG file");

    int width = 0, height = 0, colourType = -1;
    Bytes palette, packed;
    bool ended = false;
    for (size_t at = 8; !ended;) {
        if (at + 12 > file.size()) return Failed(path, "ends inside a chunk");
        const uint32_t length = BigEndian(file, at);
        // The check above keeps the subtraction from wrapping. The 12 covers length, type and CRC,
        // four bytes each.
        if (length > file.size() - at - 12) return Failed(path, "ends inside a chunk");
        const std::string type(file.begin() + static_cast<long>(at) + 4,
                               file.begin() + static_cast<long>(at) + 8);
        const uint8_t* data = &file[at + 8];
        const uLong crc = crc32(0L, &file[at + 4], static_cast<uInt>(length + 4));
        if (crc != BigEndian(file, at + 8 + length)) return Failed(path, type + " has a bad CRC");
        if (type == "IHDR") {
            if (length != 13) return Failed(path, "has a header of the wrong size");
            width = static_cast<int>(BigEndian(file, at + 8));
            height = static_cast<int>(BigEndian(file, at + 12));
            colourType = data[9];
            if (data[8] != 8 || (colourType != 2 && colourType != 3) || data[10] != 0 ||
                data[11] != 0 || data[12] != 0)
                return Failed(path, "is not an 8-bit indexed or RGB picture without interlace");
            if (width <= 0 || height <= 0 || width > 1 << 14 || height > 1 << 14)
                return Failed(path, "has a size out of range");
        } else if (type == "PLTE") {
            palette.assign(data, data + length);
        } else if (type == "IDAT") {
            // The IDAT chunks are pieces of one zlib stream, so they are joined before inflating.
            packed.insert(packed.end(), data, data + length);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    if (width == 0) return Failed(path, "has no header");
    if (colourType == 3 && (palette.empty() || palette.size() % 3 != 0))
        return Failed(path, "has no usable palette");

    const size_t pixelBytes = colourType == 3 ? 1 : 3;
    const size_t rowBytes = pixelBytes * static_cast<size_t>(width);
    Bytes raw((rowBytes + 1) * static_cast<size_t>(height) + 1);  // one spare byte shows excess
    uLongf rawSize = raw.size();
    // A 5 by 4 indexed picture has 24 raw bytes, a filter byte and 5 pixels a row, in a buffer of
    // 25. Fewer bytes, or one more, miss the count; anything longer does not fit and uncompress
    // fails.
    if (uncompress(raw.data(), &rawSize, packed.data(), packed.size()) != Z_OK ||
        rawSize != raw.size() - 1)
        return Failed(path, "holds image data of the wrong length");
    Shot shot;
    if (!Unfilter(raw, rowBytes, height, pixelBytes, colourType == 3 ? shot.pixels : shot.rgb))
        return Failed(path, "uses an unknown row filter");
    shot.width = width;
    shot.height = height;
    if (colourType == 3) {
        shot.palette = palette;
        shot.rgb.reserve(shot.pixels.size() * 3);
        for (uint8_t index : shot.pixels) {
            // The palette length is a multiple of 3, so a start inside it means a whole colour: 12
            // bytes allow numbers 0 to 3.
            if (size_t{index} * 3 >= palette.size())
                return Failed(path, "uses a colour number beyond its palette");
            shot.rgb.insert(shot.rgb.end(), palette.begin() + index * 3,
                            palette.begin() + index * 3 + 3);
        }
    }
    return shot;
}

}  // namespace testing_support
