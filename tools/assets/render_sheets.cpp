/*
 * Draws PNG sheets from the compiled assets for people to look at: blocks with their ground codes,
 * glyphs, racks and instruction pages in each mode, plus a text index of the blocks. RenderSheets
 * runs them all, and each render function fills its own RgbImage and writes it. Block and glyph
 * pictures are unpacked from the compiled sets through Slot and DecodeStoredPicture, so the sheets
 * show what the stored data holds. ScreenColours supplies the RGB value for each colour number of
 * the mode. RgbImage::Set drops pixels outside the image, so the drawing helpers do no clipping.
 */
#include "tools/assets/render_sheets.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <span>

#include "library/files/blocks.h"
#include "tools/assets/png_file.h"

namespace assets {

namespace {

using Colour = std::array<uint8_t, 3>;
using ScreenTable = std::array<Colour, 256>;

// How a sheet shows each ground code 0..19.
constexpr std::array<Colour, 20> GroundColours = {
    {{0, 0, 0},       {150, 150, 150}, {40, 90, 255},   {40, 200, 255},  {0, 220, 0},
     {255, 40, 40},   {0, 200, 180},   {150, 90, 30},   {255, 230, 0},   {230, 0, 230},
     {255, 140, 0},   {120, 120, 255}, {120, 240, 255}, {0, 0, 160},     {0, 110, 130},
     {110, 110, 110}, {130, 130, 130}, {170, 170, 170}, {190, 190, 190}, {210, 210, 210}}};

constexpr Colour SheetBackground = {48, 48, 56};
constexpr Colour LabelColour = {255, 255, 255};

// Word 0 of a set is its slot length: with 27, slot 3 covers words 81 to 107. Slot 0 is the
// header, so pictures count from 1, and n must not exceed the number of pictures in the set.
std::span<const int16_t> Slot(const Words& set, int n) {
    size_t skip = static_cast<size_t>(set[0]);
    return std::span<const int16_t>(set).subspan(n * skip, skip);
}

// Draws picture n of a compiled set at (x, y), each pixel a square of `scale`.
void DrawPicture(RgbImage& image, const Words& set, int n, Mode mode, const ScreenTable& screen,
                 int x, int y, int scale) {
    int width = 0, height = 0;
    // A slot that does not hold a whole picture comes back as 0 by 0, and nothing is drawn.
    std::vector<uint8_t> pixels = DecodeStoredPicture(Slot(set, n), mode, width, height);
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px)
            for (int sy = 0; sy < scale; ++sy)
                for (int sx = 0; sx < scale; ++sx)
                    image.Set(x + px * scale + sx, y + py * scale + sy,
                              screen[pixels[static_cast<size_t>(py * width + px)]].data());
}

// A label in the glyph font, set pixels in the label colour.
void DrawLabel(RgbImage& image, const CompiledAssets& a, const std::string& text, int x, int y) {
    // Labels use the VGA glyphs on every sheet, whatever mode the sheet shows. Only zero or
    // non-zero matters, so no palette is needed.
    const Words& set = a.glyphSets[static_cast<int>(Mode::Vga)];
    for (size_t i = 0; i < text.size(); ++i) {
        int code = static_cast<unsigned char>(text[i]);
        // A character without a picture still takes up its place, because the position comes from
        // i.
        if (code < 1 || code > GlyphPictures) continue;
        int width = 0, height = 0;
        std::vector<uint8_t> pixels =
            DecodeStoredPicture(Slot(set, code), Mode::Vga, width, height);
        for (int py = 0; py < height; ++py)
            for (int px = 0; px < width; ++px)
                if (pixels[static_cast<size_t>(py * width + px)] != 0)
                    image.Set(x + static_cast<int>(i) * GlyphSize + px, y + py, LabelColour.data());
    }
}

void FillRect(RgbImage& image, int x, int y, int w, int h, const Colour& colour) {
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) image.Set(x + px, y + py, colour.data());
}

void DrawGroundMap(RgbImage& image, const Block& block, int x, int y, int scale) {
    for (int dy = 0; dy < BlockSize; ++dy)
        for (int dx = 0; dx < BlockSize; ++dx) {
            int code = block.GroundAt(dx, dy);
            // Codes from 20 up have no entry in the table and take the colour of code 0.
            FillRect(image, x + dx * scale, y + dy * scale, scale, scale,
                     GroundColours[static_cast<size_t>(code < 20 ? code : 0)]);
        }
}

void RenderContactSheet(const CompiledAssets& a, Mode mode, const std::string& path) {
    constexpr int Columns = 12, CellW = 84, CellH = 58, PictureScale = 6, MapScale = 4;
    // Cells run from 0 to BlockPictures, one more than there are pictures; adding Columns - 1
    // rounds the division up.
    constexpr int Rows = (BlockPictures + 1 + Columns - 1) / Columns;
    constexpr int LegendH = 40;
    ScreenTable screen = ScreenColours(mode, a.palette);
    RgbImage image = MakeRgbImage(Columns * CellW, Rows * CellH + LegendH, SheetBackground.data());
    const Words& set = a.blockSets[static_cast<int>(mode)];
    for (int n = 0; n <= BlockPictures; ++n) {
        int x = (n % Columns) * CellW, y = (n / Columns) * CellH;
        DrawLabel(image, a, std::to_string(n), x + 2, y + 2);
        // Block 0 has no picture, since slot 0 is the header of the set; its cell shows the number
        // and the ground map.
        if (n >= 1) DrawPicture(image, set, n, mode, screen, x + 2, y + 12, PictureScale);
        DrawGroundMap(image, a.catalogue.blocks[n], x + 50, y + 12, MapScale);
    }
    int legendY = Rows * CellH + 4;
    for (int code = 0; code < 20; ++code) {
        // The last swatch starts at 4 + 19 * 50 = 954, inside the sheet's width of 12 * 84 = 1008.
        int x = 4 + code * 50;
        FillRect(image, x, legendY, 14, 14, GroundColours[static_cast<size_t>(code)]);
        DrawLabel(image, a, std::to_string(code), x + 17, legendY + 3);
    }
    DrawLabel(image, a, std::string("GROUND CODES  (MODE ") + LayoutOf(mode).extension + ")", 4,
              legendY + 22);
    WritePng(path, image);
}

// Every glyph of the set, enlarged, with its code; and a sample of text as the
// game writes it, at the real size.
void RenderGlyphSheet(const CompiledAssets& a, Mode mode, const std::string& path) {
    constexpr int Columns = 16, CellW = 44, CellH = 46, Scale = 4;
    ScreenTable screen = ScreenColours(mode, a.palette);
    const Words& set = a.glyphSets[static_cast<int>(mode)];
    // Each glyph sits in the cell of its own code and cell 0 stays empty, so GlyphPictures + 1
    // cells are rounded up: a last code of 127 would need 143 / 16 = 8 rows, 128 would need 9.
    int rows = (GlyphPictures + Columns) / Columns;
    // The width must also take 40 characters of sample text at double size.
    RgbImage image = MakeRgbImage(std::max(Columns * CellW, 40 * GlyphSize * 2 + 8),
                                  rows * CellH + 60, SheetBackground.data());
    for (int code = 1; code <= GlyphPictures; ++code) {
        int x = (code % Columns) * CellW, y = (code / Columns) * CellH;
        DrawLabel(image, a, std::to_string(code), x + 2, y + 1);
        DrawPicture(image, set, code, mode, screen, x + 4, y + 11, Scale);
    }
    // The second string is in pieces because a hex escape takes every hex digit that follows:
    // "\x1f4" would be read as one escape, not as 0x1f and then "4".
    const std::string sample[] = {"TUMBIX VER 2.1   & HIGH SCORES &",
                                  "\x1f"
                                  "4 \x1e"
                                  "4 &4 SCORE 1250",
                                  "The quick brown fox jumps over the lazy"};
    // There is no range test here as in DrawLabel, so the sample may contain only codes that have
    // a picture.
    for (int line = 0; line < 3; ++line)
        for (size_t i = 0; i < sample[line].size(); ++i)
            DrawPicture(image, set, static_cast<unsigned char>(sample[line][i]), mode, screen,
                        4 + static_cast<int>(i) * GlyphSize * 2, rows * CellH + 4 + line * 18, 2);
    WritePng(path, image);
}

// The rack as the game draws it at the start of a life, the ball on its start.
void RenderRack(const CompiledAssets& a, const Rack& rack, Mode mode, const std::string& path) {
    constexpr int Scale = 2;
    ScreenTable screen = ScreenColours(mode, a.palette);
    const Words& set = a.blockSets[static_cast<int>(mode)];
    // Holds colour numbers rather than RGB, because the ball is combined with its background by
    // bit operations on those numbers.
    std::vector<uint8_t> frame(320 * 200, 0);
    auto put = [&](int n, int x, int y, bool combine) {
        int width = 0, height = 0;
        std::vector<uint8_t> pixels = DecodeStoredPicture(Slot(set, n), mode, width, height);
        for (int py = 0; py < height; ++py)
            for (int px = 0; px < width; ++px) {
                // Only the right and bottom edges are tested: the smallest column and row passed
                // in are 1, so x and y are never negative.
                if (x + px >= 320 || y + py >= 200) continue;
                uint8_t& target = frame[static_cast<size_t>((y + py) * 320 + x + px)];
                uint8_t value = pixels[static_cast<size_t>(py * width + px)];
                // The mask is ANDed, clearing bits where it holds zeros, and the ball is then ORed
                // into the gap. Drawn in the other order, the mask would act on the ball's own
                // pixels.
                target = combine
                             ? static_cast<uint8_t>(n == BallMask ? target & value : target | value)
                             : value;
            }
    };
    // Goes one row beyond the 25 a source can give; ReadRack leaves row 26 as block 0.
    for (int col = 1; col <= 43; ++col)
        for (int row = 1; row <= 26; ++row) {
            int v = rack.At(col, row);
            // Numbers above BlockPictures have ground codes but no picture of their own, so
            // BlankBlock stands in for them.
            put(v <= BlockPictures ? library::PictureOfBlock(v) : BlankBlock, col * BlockSize,
                row * BlockSize, false);
        }
    int col = 0, row = 0;
    if (FindStartBlock(rack, col, row)) {
        // A start at column 2, row 3 puts the picture's top left corner at (17, 21), 3 pixels
        // right of the block's left edge and level with its top.
        int sx = 7 * col + 6 - 3, sy = 7 * row + 6 - 6;
        put(BallMask, sx, sy, true);
        put(Ball, sx, sy, true);
    }
    RgbImage image = MakeRgbImage(320 * Scale, 200 * Scale, SheetBackground.data());
    // Integer division by Scale repeats each frame pixel as a 2 by 2 square.
    for (int y = 0; y < 200 * Scale; ++y)
        for (int x = 0; x < 320 * Scale; ++x)
            image.Set(x, y,
                      screen[frame[static_cast<size_t>((y / Scale) * 320 + x / Scale)]].data());
    WritePng(path, image);
}

// The pages of the instructions as the viewer lays them out on the glyph grid:
// a line that starts with a blank from column 0, any other line centred.
void RenderInstructions(const CompiledAssets& a, Mode mode, const std::string& outDir) {
    constexpr int Scale = 2, Columns = 319 / GlyphSize, LastRow = 199 / GlyphSize;
    ScreenTable screen = ScreenColours(mode, a.palette);
    const Words& set = a.glyphSets[static_cast<int>(mode)];
    int page = 1;
    size_t next = 0;
    // Each pass makes one page and ends at a WAIT line or at the end of the text. Since next has
    // already moved past WAIT, a final WAIT adds no empty page.
    while (next < a.instructions.size()) {
        RgbImage image = MakeRgbImage(320 * Scale, 200 * Scale, screen[0].data());
        for (int row = 0; next < a.instructions.size(); ++row) {
            std::string line = a.instructions[next++];
            // The comparison uses a copy, so "wait" ends a page in any case while other lines keep
            // their own letters.
            std::string upper = line;
            for (char& c : upper)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (upper == "WAIT") break;
            // Cutting the line to the grid width also keeps the centred start column from going
            // negative.
            if (static_cast<int>(line.size()) > Columns) line.resize(Columns);
            // Lines below the screen are still read, so that the loop reaches the WAIT and the
            // next page begins at the right line.
            if (row > LastRow) continue;
            // Both halves round down separately: 11 characters start 5 columns left of Columns /
            // 2.
            int col = !line.empty() && line[0] == ' '
                          ? 0
                          : Columns / 2 - static_cast<int>(line.size()) / 2;
            for (size_t i = 0; i < line.size(); ++i) {
                int code = static_cast<unsigned char>(line[i]);
                if (code >= 1 && code <= GlyphPictures)
                    DrawPicture(image, set, code, mode, screen,
                                (col + static_cast<int>(i)) * GlyphSize * Scale,
                                row * GlyphSize * Scale, Scale);
            }
        }
        WritePng(outDir + "/instructions" + std::to_string(page++) + "_" +
                     LayoutOf(mode).extension + ".png",
                 image);
    }
}

// One line a block: number, its character in the shared rack legend (if
// any), its ground codes and its purpose; for people designing racks.
void WriteCatalogueIndex(const CompiledAssets& a, const std::string& path) {
    std::string text = "# block  legend  ground codes  purpose\n";
    for (int n = 0; n < GroundBlocks; ++n) {
        const Block& block = a.catalogue.blocks[n];
        std::string legend;
        // Searches the legend backwards, from block to character; if several characters stand for
        // the block, all are listed in code order.
        for (int c = 0; c < 128; ++c)
            if (a.rackLegend.blockOf[c] == n) legend += static_cast<char>(c);
        // Flags list each code once and in rising order: ground 4, 0, 4 gives "0,4".
        std::array<bool, 20> used{};
        for (int16_t code : block.ground)
            if (code >= 0 && code < 20) used[static_cast<size_t>(code)] = true;
        std::string codes;
        for (int code = 0; code < 20; ++code)
            if (used[static_cast<size_t>(code)]) {
                if (!codes.empty()) codes += ',';
                codes += std::to_string(code);
            }
        // The buffer takes just the padded columns and snprintf stays within its 64 bytes; the
        // purpose is appended as a string, so its length is not bound by it.
        char line[64];
        std::snprintf(line, sizeof line, "%5d  %-6s  %-12s  ", n, legend.c_str(), codes.c_str());
        text += line + block.purpose + "\n";
    }
    WriteBytes(path, Bytes(text.begin(), text.end()));
}

}  // namespace

// The index does not depend on the mode and is written once. The mode's extension in each
// picture's name, as in rack3_VGA.png, keeps the modes from overwriting one another. main creates
// outDir before calling this.
void RenderSheets(const CompiledAssets& a, const std::string& outDir) {
    WriteCatalogueIndex(a, outDir + "/blocks.txt");
    for (Mode mode : AllModes) {
        std::string extension = LayoutOf(mode).extension;
        RenderContactSheet(a, mode, outDir + "/blocks_" + extension + ".png");
        RenderGlyphSheet(a, mode, outDir + "/glyphs_" + extension + ".png");
        RenderInstructions(a, mode, outDir);
        for (const Rack& rack : a.racks)
            RenderRack(a, rack, mode,
                       outDir + "/rack" + std::to_string(rack.number) + "_" + extension + ".png");
    }
}

}  // namespace assets
