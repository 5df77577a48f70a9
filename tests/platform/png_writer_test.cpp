// The PNG writer read back by libpng, an independent reader that checks every
// CRC and the zlib stream: indexed and RGB pictures of odd and large sizes.
#include "platform/screen/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstring>

#include "support/scratch_folder.h"
#include "support/test_support.h"

namespace platform {
namespace {

// ok stays false unless the whole file was decoded. The other fields may be partly filled after a
// failure, so test ok first.
struct Decoded {
    bool ok = false;
    uint32_t width = 0, height = 0;
    int colourType = -1;
    std::vector<uint8_t> pixels;   // as stored: indices or RGB triples
    std::vector<uint8_t> palette;  // RGB triples
};

// The vector is borrowed and must outlive the decoding; at is the position of the next byte to
// hand out.
struct Source {
    const std::vector<uint8_t>* bytes;
    size_t at;
};

// libpng calls this for each piece it needs and expects exactly size bytes. There is no short
// count to return, so a file that ends early has to leave through png_error.
void ReadFromMemory(png_structp png, png_bytep out, png_size_t size) {
    Source* s = static_cast<Source*>(png_get_io_ptr(png));
    if (s->at + size > s->bytes->size()) png_error(png, "read past the end");
    std::memcpy(out, s->bytes->data() + s->at, size);
    s->at += size;
}

// libpng reports faults by longjmp, so what it fills lies outside this frame.
bool DecodeInto(const std::vector<uint8_t>& file, Decoded& d) {
    // With no handlers given, libpng uses its own, which jump to the point set by setjmp below.
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    Source source{&file, 0};
    // setjmp gives 0 when first called and the code runs on. A later libpng error returns here
    // with another value, so this must stand before the reads, and the structures are released on
    // this path too.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, ReadFromMemory);
    png_read_info(png, info);
    d.width = png_get_image_width(png, info);
    d.height = png_get_image_height(png, info);
    d.colourType = png_get_color_type(png, info);
    png_colorp colours = nullptr;
    int count = 0;
    // An RGB file without a palette leaves d.palette empty, which matches the empty palette of the
    // RGB cases.
    if (png_get_PLTE(png, info, &colours, &count))
        for (int i = 0; i < count; ++i)
            d.palette.insert(d.palette.end(), {colours[i].red, colours[i].green, colours[i].blue});
    // No conversions are requested, so rows arrive as stored. The comparison with one byte per
    // index therefore also holds the writer to 8 bits per pixel.
    const size_t rowBytes = png_get_rowbytes(png, info);
    d.pixels.resize(rowBytes * d.height);
    for (uint32_t y = 0; y < d.height; ++y)
        png_read_row(png, d.pixels.data() + y * rowBytes, nullptr);
    // Reads on to the end chunk, so damage after the last row is noticed as well.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

Decoded Decode(const std::vector<uint8_t>& file) {
    Decoded d;
    // The size is tested first because png_sig_cmp reads eight bytes, and an empty result from
    // EncodePng has none.
    if (file.size() < 8 || png_sig_cmp(file.data(), 0, 8) != 0) return d;
    d.ok = DecodeInto(file, d);
    return d;
}

TEST(PngWriter, IndexedAndRgbPicturesReadBackExactly) {
    // The wide row is 70000 * 3 = 210000 bytes, more than a 16-bit count can hold. Cases that are
    // not indexed give 0 colours and get no palette.
    const struct {
        const char* what;
        int width, height;
        bool indexed;
        int colours;
    } cases[] = {
        {"one pixel", 1, 1, true, 1},         {"CGA screen", 320, 200, true, 4},
        {"text screen", 640, 400, true, 16},  {"VGA screen", 320, 200, true, 256},
        {"odd size", 7, 13, false, 0},        {"contact sheet", 1000, 700, false, 0},
        {"one wide row", 70000, 1, false, 0}, {"one tall column", 1, 5000, true, 256},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t channels = c.indexed ? 1 : 3;
        std::vector<uint8_t> pixels(static_cast<size_t>(c.width) * c.height * channels);
        // The slow second term shifts the pattern as it goes, so misplaced rows are likely to
        // show. The remainder keeps each index inside the palette.
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<uint8_t>(c.indexed ? (i * 7 + i / 13) % c.colours
                                                       : (i * 31 + i / 1000) & 255);
        std::vector<uint8_t> palette;
        // The three channels follow different rules, so swapped ones are noticed: entry 100 is
        // 100, 155 and 300 - 256 = 44.
        for (int i = 0; i < (c.indexed ? c.colours : 0); ++i)
            palette.insert(palette.end(), {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                                           static_cast<uint8_t>(i * 3)});
        const Decoded d = Decode(EncodePng({c.width, c.height, pixels.data(), palette}));
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.width, static_cast<uint32_t>(c.width));
        EXPECT_EQ(d.height, static_cast<uint32_t>(c.height));
        EXPECT_EQ(d.colourType, c.indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB);
        EXPECT_EQ(d.palette, palette);
        EXPECT_TRUE(d.pixels == pixels);
    }
}

TEST(PngWriter, NothingToDrawIsRefusedAndWritesNoFile) {
    const file_tests::ScratchFolder folder("png");
    const uint8_t pixel = 0;
    const std::vector<uint8_t> grey = {128, 128, 128};
    const std::vector<uint8_t> shortPalette = {1, 2};
    // In order: no width, a negative height, no pixels, and a palette that does not hold even one
    // whole RGB triple.
    const PngImage refused[] = {
        {0, 10, &pixel, grey},
        {10, -1, &pixel, grey},
        {1, 1, nullptr, grey},
        {1, 1, &pixel, shortPalette},
    };
    for (const PngImage& image : refused) {
        EXPECT_TRUE(EncodePng(image).empty());
        EXPECT_NE(WritePng(folder / "x.png", image), "");
    }
    // A refused picture must not leave an empty or partial file behind.
    EXPECT_EQ(file_tests::Entries(folder.path()), std::vector<std::string>{});
    // More than 256 colours: the palette holds the first 256.
    const std::vector<uint8_t> big(300 * 3, 9);
    // The 300 colours given are cut to 256, so 768 palette bytes come back.
    EXPECT_EQ(Decode(EncodePng({1, 1, &pixel, big})).palette.size(), 256u * 3);
}

}  // namespace
}  // namespace platform
