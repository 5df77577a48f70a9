/*
 * Packs pictures of one colour byte per pixel into the word layout of a display mode and back, and
 * builds image sets, palette bytes and the ground table. StoredPicture and DecodeStoredPicture
 * walk the same rows, planes and bit positions, so a change to one needs the same change in the
 * other. ImageSet stores StoredPicture's results at a fixed stride worked out with the same size
 * formula. No state is kept between calls; only WriteBytes touches the disk.
 */
#include "tools/assets/image_files.h"

#include <algorithm>
#include <array>

#include "platform/files/files.h"
#include "tools/assets/source_text.h"

namespace assets {

namespace {
// LayoutOf indexes this by the numeric value of Mode, so the entries must stand in the order of
// that enum.
constexpr std::array<ModeLayout, 3> Layouts = {{{"CGA", 2, 1}, {"EGL", 1, 4}, {"VGA", 8, 1}}};

// Rounds up to whole bytes for one plane: 7 pixels at 2 bits are 14 bits, (14 + 7) / 8 = 2 bytes.
int RowBytes(int width, const ModeLayout& layout) {
    return (width * layout.bitsPerPixel + 7) / 8;
}

int PictureBytes(int width, int height, const ModeLayout& layout) {
    return RowBytes(width, layout) * layout.planes * height;
}
}  // namespace

const ModeLayout& LayoutOf(Mode mode) {
    return Layouts[static_cast<int>(mode)];
}

Words StoredPicture(std::span<const uint8_t> colours, int width, int height, Mode mode) {
    const ModeLayout& layout = LayoutOf(mode);
    int rowBytes = RowBytes(width, layout);
    // Must start as zeros, because the loop below only ORs bits in.
    Bytes data(static_cast<size_t>(PictureBytes(width, height, layout)), 0);
    int mask = (1 << layout.bitsPerPixel) - 1;
    for (int y = 0; y < height; ++y)
        for (int plane = 0; plane < layout.planes; ++plane) {
            // Planes alternate within each row: with 4 planes of 1 byte, row 2 plane 1 starts at
            // byte (2 * 4 + 1) * 1 = 9.
            size_t rowStart = static_cast<size_t>((y * layout.planes + plane) * rowBytes);
            for (int x = 0; x < width; ++x) {
                int colour = colours[static_cast<size_t>(y * width + x)];
                // With several planes each takes one bit of the colour number, so colour 5 sets
                // planes 0 and 2. With one plane, bits above the mask are dropped.
                int bits = layout.planes > 1 ? (colour >> plane) & 1 : colour & mask;
                int bitPos = x * layout.bitsPerPixel;
                // At 2 bits a pixel, x = 5 gives bitPos 10: byte 1, shift 8 - 2 - 2 = 4.
                int shift = 8 - layout.bitsPerPixel - bitPos % 8;
                data[rowStart + static_cast<size_t>(bitPos / 8)] |=
                    static_cast<uint8_t>(bits << shift);
            }
        }
    Words words = {static_cast<int16_t>(width * layout.bitsPerPixel), static_cast<int16_t>(height)};
    for (size_t i = 0; i < data.size(); i += 2) {
        int low = data[i];
        // The low byte comes first; an odd byte count is completed with a zero high byte.
        int high = i + 1 < data.size() ? data[i + 1] : 0;
        words.push_back(static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8))));
    }
    return words;
}

std::vector<uint8_t> DecodeStoredPicture(std::span<const int16_t> picture, Mode mode, int& width,
                                         int& height) {
    const ModeLayout& layout = LayoutOf(mode);
    width = picture.size() >= 2 ? picture[0] / layout.bitsPerPixel : 0;
    height = picture.size() >= 2 ? picture[1] : 0;
    // The signs are tested before the size is computed and cast. A longer span is accepted, which
    // lets a whole slot of an image set be passed in.
    if (width <= 0 || height <= 0 ||
        picture.size() < 2 + static_cast<size_t>(PictureBytes(width, height, layout) + 1) / 2) {
        width = height = 0;
        return {};
    }
    auto byteAt = [&](size_t k) {
        // Going through uint16_t keeps a negative word from filling the high byte with sign bits.
        uint16_t word = static_cast<uint16_t>(picture[2 + k / 2]);
        return static_cast<int>(k % 2 == 0 ? word & 255 : word >> 8);
    };
    int rowBytes = RowBytes(width, layout);
    int mask = (1 << layout.bitsPerPixel) - 1;
    std::vector<uint8_t> colours(static_cast<size_t>(width * height), 0);
    for (int y = 0; y < height; ++y)
        for (int plane = 0; plane < layout.planes; ++plane) {
            size_t rowStart = static_cast<size_t>((y * layout.planes + plane) * rowBytes);
            for (int x = 0; x < width; ++x) {
                int bitPos = x * layout.bitsPerPixel;
                int shift = 8 - layout.bitsPerPixel - bitPos % 8;
                int bits = (byteAt(rowStart + static_cast<size_t>(bitPos / 8)) >> shift) & mask;
                uint8_t& c = colours[static_cast<size_t>(y * width + x)];
                // Each plane adds its bit to what earlier planes left, which is why colours starts
                // as zeros.
                c = static_cast<uint8_t>(layout.planes > 1 ? c | (bits << plane) : bits);
            }
        }
    return colours;
}

Words ImageSet(const std::vector<std::vector<uint8_t>>& pictures, int width, int height,
               Mode mode) {
    const ModeLayout& layout = LayoutOf(mode);
    // Slot 0 must hold the six header words even when pictures are smaller.
    size_t skip = std::max<size_t>(6, 2 + (PictureBytes(width, height, layout) + 1) / 2);
    Words words(skip * (pictures.size() + 1), 0);
    words[0] = static_cast<int16_t>(skip);
    words[1] = static_cast<int16_t>(pictures.size());
    words[4] = static_cast<int16_t>(width);
    words[5] = static_cast<int16_t>(height);
    for (size_t n = 1; n <= pictures.size(); ++n) {
        Words stored = StoredPicture(pictures[n - 1], width, height, mode);
        std::copy(stored.begin(), stored.end(), words.begin() + static_cast<long>(n * skip));
    }
    return words;
}

Bytes PaletteData(const Palette& palette) {
    Bytes bytes;
    for (const Rgb& rgb : palette) bytes.insert(bytes.end(), {rgb.red, rgb.green, rgb.blue, 0});
    return bytes;
}

Words GroundTable(const Catalogue& catalogue) {
    // The block number varies fastest: block 3 at (2, 1) lands at 3 + 146 * (2 + 7 * 1) = 1317.
    Words table(static_cast<size_t>(GroundBlocks * BlockSize * BlockSize), 0);
    for (int b = 0; b < GroundBlocks; ++b)
        for (int dy = 0; dy < BlockSize; ++dy)
            for (int dx = 0; dx < BlockSize; ++dx)
                table[static_cast<size_t>(b + GroundBlocks * (dx + BlockSize * dy))] =
                    catalogue.blocks[b].GroundAt(dx, dy);
    return table;
}

void WriteBytes(const std::string& path, std::span<const uint8_t> bytes) {
    const std::string failure = platform::ReplaceFile(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!failure.empty()) Fail(path, 0, "cannot write the file (" + failure + ")");
}

}  // namespace assets
