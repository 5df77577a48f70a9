/*
 * Builds a complete PNG in memory from colour numbers and a palette, then writes it out in one go.
 * Each chunk is appended to the same byte vector, in the order signature, header, palette, packed
 * rows, end. Nothing touches the disk until packing has succeeded, and the target changes only by
 * a final rename.
 */
#include "platform/png_writer.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>

namespace platform {

namespace {

// Highest byte first, as PNG wants its numbers: 320 (0x140) goes out as 00 00 01 40.
void PutWord(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length counts the data alone, while the checksum covers type and data; hence `start` is
// taken after the length is written.
void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    PutWord(out, static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    PutWord(out, static_cast<uint32_t>(crc));
}

}  // namespace

bool WriteIndexedPng(const std::string& fileName, int width, int height, const uint8_t* pixels,
                     const std::vector<uint8_t>& paletteRgb) {
    if (width <= 0 || height <= 0 || paletteRgb.size() < 3) return false;
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    PutWord(header, static_cast<uint32_t>(width));
    PutWord(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 3, 0, 0, 0});  // 8-bit indices, deflate, no interlace
    PutChunk(file, "IHDR", header);
    // A palette chunk holds at most 256 colours of 3 bytes, so anything past 768 bytes is dropped.
    std::vector<uint8_t> palette(paletteRgb.begin(),
                                 paletteRgb.begin() + std::min<size_t>(paletteRgb.size(), 768));
    PutChunk(file, "PLTE", palette);

    std::vector<uint8_t> raw;
    // Each row gains a leading filter byte: 320 x 200 pixels make 321 * 200 = 64200 bytes.
    raw.reserve(static_cast<size_t>(width + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        raw.insert(raw.end(), pixels + static_cast<size_t>(y) * width,
                   pixels + static_cast<size_t>(y + 1) * width);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) !=
        Z_OK)
        return false;
    // compress2 has replaced the capacity in packedSize by the length really used; the unused tail
    // must not enter the chunk.
    packed.resize(packedSize);
    PutChunk(file, "IDAT", packed);
    PutChunk(file, "IEND", {});
    return WriteShotFile(fileName,
                         std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
}

bool WriteShotFile(const std::string& fileName, std::string_view bytes) {
    std::string temporary = fileName + ".part";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // The close comes first in the expression so that it runs even after a short write; buffered
    // bytes may fail only here.
    ok = (std::fclose(out) == 0) && ok;
    if (ok) ok = std::rename(temporary.c_str(), fileName.c_str()) == 0;
    if (!ok) std::remove(temporary.c_str());
    return ok;
}

}  // namespace platform
