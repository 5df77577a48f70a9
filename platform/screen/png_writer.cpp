/*
 * Turns a picture in memory into the bytes of a PNG file and writes them out. EncodePng checks the
 * image, then appends signature, header, optional palette, compressed rows and end mark to one
 * byte vector, in the order the format demands. DeflateRows supplies the compressed data, and
 * PutChunk frames each part with its length and checksum. An empty vector is the encoder's sign of
 * failure, which WritePng turns into a message before any file is touched.
 */
#include "platform/screen/png_writer.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

#include "platform/files/files.h"

namespace platform {

namespace {

constexpr int ColourTypeRgb = 2, ColourTypeIndexed = 3;
constexpr size_t PaletteColours = 256;
constexpr uint32_t LargestSide = 0x7FFFFFFF;  // the format's own limit

// Highest byte first, as PNG stores its numbers: 640 becomes 0, 0, 2, 128.
void PutWord(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char* type, std::span<const uint8_t> data) {
    PutWord(out, static_cast<uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so it starts here, after the
    // length word.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, Z_NULL, 0);
    // crc32 takes at most 4 GiB a call.
    for (size_t at = start; at < out.size();) {
        const size_t piece = std::min<size_t>(out.size() - at, std::numeric_limits<uInt>::max());
        crc = crc32(crc, out.data() + at, static_cast<uInt>(piece));
        at += piece;
    }
    PutWord(out, static_cast<uint32_t>(crc));
}

// The image's rows, each after its filter byte 0 (none), deflated one row at
// a time so that no second copy of the picture is made.
bool DeflateRows(const PngImage& image, size_t rowBytes, std::vector<uint8_t>& packed) {
    // Zeroed so that zlib finds null allocator pointers and uses its own allocation.
    z_stream stream{};
    if (deflateInit(&stream, 6) != Z_OK) return false;
    std::vector<uint8_t> chunk(65536);
    auto feed = [&](const uint8_t* data, size_t size, int flush) {
        // zlib's counts are 32 bits; a row longer than that goes in pieces.
        do {
            const size_t piece = std::min<size_t>(size, std::numeric_limits<uInt>::max());
            stream.next_in = const_cast<Bytef*>(data);
            stream.avail_in = static_cast<uInt>(piece);
            // The caller's flush goes only with the last piece; Z_FINISH on an earlier one would
            // end the stream before the row was complete.
            const int mode = piece == size ? flush : Z_NO_FLUSH;
            // A completely filled chunk may mean that more output is waiting, so deflate is called
            // again until it leaves room to spare.
            do {
                stream.next_out = chunk.data();
                stream.avail_out = static_cast<uInt>(chunk.size());
                // Z_BUF_ERROR is no failure here: it comes when the previous call filled the chunk
                // exactly and nothing was left to do.
                if (deflate(&stream, mode) == Z_STREAM_ERROR) return false;
                packed.insert(packed.end(), chunk.data(),
                              chunk.data() + (chunk.size() - stream.avail_out));
            } while (stream.avail_out == 0);
            data += piece;
            size -= piece;
        } while (size > 0);
        return true;
    };
    bool ok = true;
    const uint8_t none = 0;
    for (int y = 0; ok && y < image.height; ++y) {
        const bool last = y + 1 == image.height;
        // Z_FINISH goes only with the last row's pixels, so all rows form a single zlib stream.
        ok = feed(&none, 1, Z_NO_FLUSH) && feed(image.pixels + static_cast<size_t>(y) * rowBytes,
                                                rowBytes, last ? Z_FINISH : Z_NO_FLUSH);
    }
    deflateEnd(&stream);
    return ok;
}

}  // namespace

std::vector<uint8_t> EncodePng(const PngImage& image) {
    const bool indexed = !image.paletteRgb.empty();
    if (image.width <= 0 || image.height <= 0 || !image.pixels) return {};
    if (static_cast<uint32_t>(image.width) > LargestSide ||
        static_cast<uint32_t>(image.height) > LargestSide)
        return {};
    if (indexed && image.paletteRgb.size() < 3) return {};
    const size_t rowBytes = static_cast<size_t>(image.width) * (indexed ? 1 : 3);

    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    PutWord(header, static_cast<uint32_t>(image.width));
    PutWord(header, static_cast<uint32_t>(image.height));
    // 8 bits a sample, deflate, no filter method beyond the standard, no interlace.
    header.insert(header.end(),
                  {8, static_cast<uint8_t>(indexed ? ColourTypeIndexed : ColourTypeRgb), 0, 0, 0});
    PutChunk(file, "IHDR", header);
    if (indexed) {
        // Whole colours only, at most 256: 50 bytes give 16 colours and a 48-byte chunk, the two
        // spare bytes being dropped.
        const size_t colours = std::min(image.paletteRgb.size() / 3, PaletteColours);
        PutChunk(file, "PLTE", image.paletteRgb.first(colours * 3));
    }
    std::vector<uint8_t> packed;
    if (!DeflateRows(image, rowBytes, packed)) return {};
    // A chunk holds at most 2^31 - 1 bytes; larger data go in several.
    constexpr size_t LargestChunk = 0x7FFFFFFF;
    for (size_t at = 0; at < packed.size(); at += LargestChunk)
        PutChunk(file, "IDAT",
                 std::span<const uint8_t>(packed).subspan(
                     at, std::min(LargestChunk, packed.size() - at)));
    PutChunk(file, "IEND", {});
    return file;
}

std::string WritePng(const std::string& fileName, const PngImage& image) {
    const std::vector<uint8_t> file = EncodePng(image);
    if (file.empty()) return "Path/File access error";
    return ReplaceFile(fileName,
                       std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
}

}  // namespace platform
