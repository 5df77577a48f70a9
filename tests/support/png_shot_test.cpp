// The PNG reader gives back exactly the pixels written, under every row
// filter, and names what is wrong with a file it cannot read.
#include "support/png_shot.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/screen/png_writer.h"
#include "support/test_support.h"

namespace {

using testing_support::Bytes;

// ------------------------------------------------------------ a small encoder

void PutWord(Bytes& out, uint32_t v) {
    // Most significant byte first, the order PNG uses for lengths, sizes and CRCs: 5 becomes 0, 0,
    // 0, 5.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length counts the data alone, while the CRC covers type and data but not the length. That is
// why `start` is taken after the length has been written.
void PutChunk(Bytes& out, const std::string& type, const Bytes& data) {
    PutWord(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    PutWord(out,
            static_cast<uint32_t>(crc32(0L, &out[start], static_cast<uInt>(out.size() - start))));
}

// The order of the comparisons settles ties: a first, then b, then c. With a = 6, b = 12, c = 10,
// p is 8 and the distances are 2, 4 and 2, so the answer is 6 and not 10. A reader that breaks
// ties otherwise gets wrong pixels.
int PaethOf(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// The rows of `pixels`, row y filtered with filters[y % size].
Bytes Filtered(const Bytes& pixels, size_t rowBytes, size_t pixelBytes, const Bytes& filters) {
    Bytes raw;
    // The height comes from the bytes given, not from a header, so a buffer that lost a row simply
    // gives one row less: 15 bytes at 5 a row make 3 rows.
    const size_t height = pixels.size() / rowBytes;
    for (size_t y = 0; y < height; ++y) {
        const uint8_t type = filters[y % filters.size()];
        raw.push_back(type);
        for (size_t i = 0; i < rowBytes; ++i) {
            const int here = pixels[y * rowBytes + i];
            // The neighbours are read from the unfiltered pixels, since a decoder predicts from
            // bytes it has already restored. Left is a whole pixel back (three bytes in RGB), and
            // a neighbour outside the picture counts as 0.
            const int a = i >= pixelBytes ? pixels[y * rowBytes + i - pixelBytes] : 0;
            const int b = y > 0 ? pixels[(y - 1) * rowBytes + i] : 0;
            const int c =
                y > 0 && i >= pixelBytes ? pixels[(y - 1) * rowBytes + i - pixelBytes] : 0;
            // The sum for type 3 is made in int and does not wrap: 200 and 100 give 150. A type
            // outside 1 to 4 predicts 0, so type 5 stores plain bytes behind a filter number that
            // PNG does not define.
            const int predicted = type == 1   ? a
                                  : type == 2 ? b
                                  : type == 3 ? (a + b) / 2
                                  : type == 4 ? PaethOf(a, b, c)
                                              : 0;
            // The difference is kept modulo 256: 10 predicted as 250 is stored as 16, and 250 + 16
            // wraps back to 10.
            raw.push_back(static_cast<uint8_t>(here - predicted));
        }
    }
    return raw;
}

// What Encode writes. Nothing checks that the fields agree, so a test can spoil one of them and
// still get a file whose CRCs are right.
struct Picture {
    int width = 5, height = 4;
    uint8_t colourType = 3;  // 3 indexed, 2 RGB
    uint8_t bitDepth = 8, interlace = 0;
    Bytes pixels;   // a byte a pixel (indexed) or three (RGB)
    Bytes palette;  // PLTE
    // Row y takes entry y % size, so this must hold at least one entry.
    Bytes filters = {0};
};

// The header takes size, depth and interlace from the picture as they stand, but the rows are
// always laid out as plain 8-bit data. A changed depth or interlace therefore changes only what
// the header claims.
Bytes Encode(const Picture& p, bool keepIend = true) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    PutWord(header, static_cast<uint32_t>(p.width));
    PutWord(header, static_cast<uint32_t>(p.height));
    // Depth and colour type, then compression method 0 and filter method 0, then interlace.
    header.insert(header.end(), {p.bitDepth, p.colourType, 0, 0, p.interlace});
    PutChunk(out, "IHDR", header);
    if (!p.palette.empty()) PutChunk(out, "PLTE", p.palette);
    const size_t pixelBytes = p.colourType == 3 ? 1 : 3;
    const Bytes raw = Filtered(p.pixels, pixelBytes * p.width, pixelBytes, p.filters);
    // compressBound gives the room for the worst case; compress then sets `size` to the length
    // really used, and the buffer must be cut to it before it is split.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(size);
    compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(size);
    // Split over two IDAT chunks, as the format allows.
    PutChunk(out, "IDAT", Bytes(packed.begin(), packed.begin() + static_cast<long>(size / 2)));
    // The cut falls at half the packed bytes, wherever that is in the zlib stream, so the reader
    // has to join the chunks before it can unpack them.
    PutChunk(out, "IDAT", Bytes(packed.begin() + static_cast<long>(size / 2), packed.end()));
    if (keepIend) PutChunk(out, "IEND", {});
    return out;
}

// Because 37 % 16 is 5, the numbers run 0, 5, 10, 15, 4 and so on, and the 20 pixels use all 16
// colours. The palette test relies on numbers above 3 being there.
Picture Indexed() {
    Picture p;
    for (int i = 0; i < p.width * p.height; ++i)
        p.pixels.push_back(static_cast<uint8_t>(i * 37 % 16));
    for (int c = 0; c < 16; ++c)
        p.palette.insert(p.palette.end(), {uint8_t(c * 16), uint8_t(255 - c), uint8_t(c)});
    return p;
}

// The values wrap at 256 (219 is followed by 16), so the filters meet differences that go below
// zero.
Picture Rgb() {
    Picture p;
    p.colourType = 2;
    for (int i = 0; i < p.width * p.height * 3; ++i)
        p.pixels.push_back(static_cast<uint8_t>(i * 53 + 7));
    return p;
}

// The folder has to outlive ReadShot; the returned Shot holds the pixels itself, so the file may
// go afterwards.
testing_support::Shot ReadBack(const Bytes& file) {
    const testing_support::TempDir dir("png");
    testing_support::WriteFile(dir + "/p.png", file);
    return testing_support::ReadShot(dir + "/p.png");
}

// ------------------------------------------------------------ the cases

TEST(PngShot, ReadsWhatThePlatformWrites) {
    const testing_support::TempDir dir("png");
    const Bytes pixels = {0, 1, 2, 3, 3, 2, 1, 0};
    const Bytes palette = {0, 0, 0, 85, 255, 255, 255, 85, 255, 255, 255, 255};
    ASSERT_EQ(platform::WritePng(dir / "indexed.png", {4, 2, pixels.data(), palette}), "");
    const testing_support::Shot shot = testing_support::ReadShot(dir / "indexed.png");
    // An assertion, not an expectation: the iterators into `rgb` further down need a picture that
    // was really read.
    ASSERT_EQ(shot.error, "");
    EXPECT_EQ(shot.width, 4);
    EXPECT_EQ(shot.height, 2);
    EXPECT_EQ(shot.pixels, pixels);
    EXPECT_EQ(shot.palette, palette);
    EXPECT_EQ(shot.At(1, 0), 1);
    EXPECT_EQ(shot.At(3, 1), 0);
    EXPECT_EQ(shot.At(4, 0), -1);
    EXPECT_EQ(shot.At(0, -1), -1);
    // Indexed pictures get their RGB bytes too: pixel 1 has colour number 1, which is the
    // palette's second entry.
    EXPECT_EQ(Bytes(shot.rgb.begin() + 3, shot.rgb.begin() + 6), (Bytes{85, 255, 255}));

    Bytes rgb;
    for (int i = 0; i < 3 * 3 * 2; ++i) rgb.push_back(static_cast<uint8_t>(i * 14));
    // With an empty palette the same writer makes an RGB picture from three bytes a pixel.
    ASSERT_EQ(platform::WritePng(dir / "rgb.png", {3, 2, rgb.data(), {}}), "");
    const testing_support::Shot colours = testing_support::ReadShot(dir / "rgb.png");
    ASSERT_EQ(colours.error, "");
    EXPECT_EQ(colours.width, 3);
    EXPECT_EQ(colours.rgb, rgb);
    EXPECT_TRUE(colours.pixels.empty());
}

TEST(PngShot, UndoesEveryRowFilter) {
    // Each filter alone, then all four mixed. In the mixed set the pictures' four rows take one
    // filter each, so a row is predicted from a row above that was filtered differently.
    const std::vector<Bytes> filterSets = {{0}, {1}, {2}, {3}, {4}, {4, 3, 2, 1}};
    for (const Bytes& filters : filterSets) {
        SCOPED_TRACE(testing::Message() << "first filter " << int{filters[0]});
        Picture indexed = Indexed();
        indexed.filters = filters;
        const auto shot = ReadBack(Encode(indexed));
        ASSERT_EQ(shot.error, "");
        EXPECT_EQ(shot.pixels, indexed.pixels);

        Picture rgb = Rgb();
        rgb.filters = filters;
        const auto colours = ReadBack(Encode(rgb));
        ASSERT_EQ(colours.error, "");
        EXPECT_EQ(colours.rgb, rgb.pixels);
        EXPECT_TRUE(colours.pixels.empty());
        EXPECT_EQ(colours.At(0, 0), -1) << "an RGB picture has no colour numbers";
    }
}

TEST(PngShot, NamesWhatItCannotRead) {
    // The offsets used below depend on this layout: 8 bytes of signature, then 25 of IHDR. A cut
    // at 40 falls in the type of the PLTE chunk, and byte 20 is the first byte of the height.
    const Bytes good = Encode(Indexed());
    auto changed = [&](size_t at, uint8_t value) {
        Bytes b = good;
        b[at] = value;
        return b;
    };
    // Changed before encoding rather than in the bytes, so the CRCs match and the reader gets as
    // far as the fault meant.
    Picture deep = Indexed();
    deep.bitDepth = 16;
    Picture interlaced = Indexed();
    interlaced.interlace = 1;
    Picture unknownFilter = Indexed();
    unknownFilter.filters = {5};
    Picture fewColours = Indexed();
    // Four colours are left, 0 to 3, and the second pixel already asks for number 5.
    fewColours.palette.resize(3 * 4);
    Picture noPalette = Indexed();
    noPalette.palette.clear();
    Picture shortData = Indexed();
    // Three rows of 6 bytes, filter byte included, make 18 where the header's four rows need 24.
    shortData.pixels.resize(shortData.pixels.size() - shortData.width);
    const struct {
        const char* name;
        Bytes file;
        const char* error;
    } cases[] = {
        {"not a PNG", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0}, "is not a PNG"},
        {"cut inside a chunk", Bytes(good.begin(), good.begin() + 40), "ends inside a chunk"},
        {"a changed byte", changed(20, 0x7f), "bad CRC"},
        {"16 bits a sample", Encode(deep), "8-bit indexed or RGB"},
        {"interlaced", Encode(interlaced), "without interlace"},
        {"an unknown filter", Encode(unknownFilter), "unknown row filter"},
        {"a colour number beyond the palette", Encode(fewColours), "beyond its palette"},
        {"no palette", Encode(noPalette), "no usable palette"},
        {"a row short", Encode(shortData), "wrong length"},
        {"no end chunk", Encode(Indexed(), false), "ends inside a chunk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shot = ReadBack(c.file);
        EXPECT_EQ(shot.width, 0);
        // Only a part of the message is compared, so the text around it may change.
        EXPECT_NE(shot.error.find(c.error), std::string::npos) << shot.error;
    }
    EXPECT_NE(testing_support::ReadShot("/nonexistent/s.png").error.find("cannot be opened"),
              std::string::npos);
}

}  // namespace
