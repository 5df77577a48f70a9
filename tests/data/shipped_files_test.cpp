// The runtime files in the play folder: exact layouts, the catalogue's fixed
// roles, the racks, and texts that fit the glyph grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

#include "support/test_support.h"
#include "tools/assets/catalogue.h"
#include "tools/assets/compile_sources.h"
#include "tools/assets/image_files.h"
#include "tools/assets/racks.h"

namespace {

using namespace testing_support;
using assets::Mode;

std::string PlayFile(const std::string& name) {
    return std::string(PlayDir()) + "/" + name;
}

// Words are stored low byte first, so the bytes 34 12 (hex) give 0x1234. The offset is not
// checked: the caller must know that both offset and offset + 1 lie inside the bytes.
uint16_t WordAt(const Bytes& bytes, size_t offset) {
    return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

// The data words of a memory-image file, after checking its header.
std::vector<int16_t> MemoryImageWords(const std::string& name, size_t expectedBytes) {
    Bytes bytes = ReadBytes(PlayFile(name));
    // The header takes seven bytes and the data words follow it. Mismatches are reported with
    // EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    EXPECT_EQ(bytes.size(), 7 + expectedBytes) << name;
    // Without this exit the checks below would read bytes 0, 5 and 6 past the end of a short file.
    // Callers then get an empty list and must test the size before they index it.
    if (bytes.size() < 7) return {};
    EXPECT_EQ(bytes[0], 0xFD) << name;
    // The header repeats the length of the data at offset 5, as a 16-bit word.
    EXPECT_EQ(WordAt(bytes, 5), expectedBytes) << name;
    std::vector<int16_t> words;
    // Testing i + 1 drops an odd last byte instead of reading beyond the end.
    for (size_t i = 7; i + 1 < bytes.size(); i += 2)
        words.push_back(static_cast<int16_t>(WordAt(bytes, i)));
    return words;
}

// What one image set file must look like. The limit is counted in 16-bit words, not bytes.
struct SetCase {
    const char* file;
    Mode mode;
    int pictures, size, bitsPerPixel, planes;
    size_t limit;
};

// Blocks are 7 by 7 pixels and glyphs 8 by 8. EGA stores one bit per pixel in each of four planes,
// where CGA and VGA pack two or eight bits into a single plane.
const SetCase SetCases[] = {
    {"TUMBIX.CGA", Mode::Cga, 143, 7, 2, 1, 10001}, {"TUMBIX.EGL", Mode::Ega, 143, 7, 1, 4, 10001},
    {"TUMBIX.VGA", Mode::Vga, 143, 7, 8, 1, 10001}, {"TUMBIXH.CGA", Mode::Cga, 127, 8, 2, 1, 9001},
    {"TUMBIXH.EGL", Mode::Ega, 127, 8, 1, 4, 9001}, {"TUMBIXH.VGA", Mode::Vga, 127, 8, 8, 1, 9001},
};

class ImageSetFile : public ::testing::TestWithParam<SetCase> {};

// Works out the file's size from the mode's pixel format, then checks the description in slot 0
// and the two size words that open each picture's slot.
TEST_P(ImageSetFile, HasTheHeaderSlotsAndStoredPicturesOfItsMode) {
    const SetCase& c = GetParam();
    // A row is padded to whole bytes: a 7-pixel row takes 2 bytes in CGA (14 bits), 1 byte per
    // plane in EGA and 7 bytes in VGA.
    int rowBytes = (c.size * c.bitsPerPixel + 7) / 8;
    // Words from one picture to the next: two size words, then the pixel bytes rounded up to whole
    // words. A VGA block has 49 bytes, so 25 words and a slot of 27; a VGA glyph has 64 bytes, so
    // a slot of 34.
    size_t skip = 2 + static_cast<size_t>(rowBytes * c.planes * c.size + 1) / 2;
    // Slot 0 describes the set, so pictures count from 1 and the file holds one slot more than it
    // has pictures.
    size_t words = skip * static_cast<size_t>(c.pictures + 1);
    std::vector<int16_t> set = MemoryImageWords(c.file, words * 2);
    // Must stop here on a wrong size, as the checks below index the set up to its last slot.
    ASSERT_EQ(set.size(), words);
    EXPECT_LE(words, c.limit);
    EXPECT_EQ(set[0], static_cast<int16_t>(skip));
    EXPECT_EQ(set[1], c.pictures);
    EXPECT_EQ(set[4], c.size);
    EXPECT_EQ(set[5], c.size);
    for (int n = 1; n <= c.pictures; ++n) {
        // The stored width is in bits of one plane, not in pixels: a 7-pixel block has 14 in CGA,
        // 7 in EGA and 56 in VGA.
        EXPECT_EQ(set[n * skip], c.size * c.bitsPerPixel) << "picture " << n;
        EXPECT_EQ(set[n * skip + 1], c.size) << "picture " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(AllSets, ImageSetFile, ::testing::ValuesIn(SetCases));

// Picture n of a compiled set as colour numbers.
std::vector<uint8_t> Picture(const std::vector<int16_t>& set, int n, Mode mode) {
    // The slot size comes from the set itself, so the same code serves blocks and glyphs. The set
    // must not be empty and must reach to the end of slot n, since subspan does not check its
    // range.
    size_t skip = static_cast<size_t>(set[0]);
    int width = 0, height = 0;
    return assets::DecodeStoredPicture(std::span<const int16_t>(set).subspan(n * skip, skip), mode,
                                       width, height);
}

// Loads the words without checking the header or the size; ImageSetFile covers those for the same
// files.
std::vector<int16_t> BlockSet(Mode mode) {
    // Indexed by the numeric value of Mode, so the names must keep the order of its enumerators.
    static const char* names[] = {"TUMBIX.CGA", "TUMBIX.EGL", "TUMBIX.VGA"};
    Bytes bytes = ReadBytes(PlayFile(names[static_cast<int>(mode)]));
    std::vector<int16_t> words;
    for (size_t i = 7; i + 1 < bytes.size(); i += 2)
        words.push_back(static_cast<int16_t>(WordAt(bytes, i)));
    return words;
}

std::vector<int16_t> GroundTable() {
    // 146 block numbers (0 to 145), 49 pixels for each and two bytes per code: 14308 bytes of
    // data.
    return MemoryImageWords("ground.dat", 146 * 49 * 2);
}

int16_t Code(const std::vector<int16_t>& table, int b, int dx, int dy) {
    // The block number runs fastest, then dx, then dy: block 3 at dx 2, dy 1 is entry 3 + 146 * 9
    // = 1317. The codes of one block therefore lie 146 entries apart.
    return table[static_cast<size_t>(b + 146 * (dx + 7 * dy))];
}

class BlockRoles : public ::testing::TestWithParam<Mode> {};

// The mask must be the exact reverse of the ball: ANDing it with the background clears the ball's
// pixels and keeps the others, so a single wrong pixel would leave a speck or a gap.
TEST_P(BlockRoles, MaskBallBlankAndLostBallFitTogether) {
    Mode mode = GetParam();
    std::vector<int16_t> set = BlockSet(mode);
    ASSERT_FALSE(set.empty());
    // The highest colour number of the mode, with all its bits set: 2, 4 or 8 bits per pixel.
    int allBits = mode == Mode::Cga ? 3 : mode == Mode::Ega ? 15 : 255;
    std::vector<uint8_t> mask = Picture(set, 14, mode), ball = Picture(set, 93, mode);
    std::vector<uint8_t> blank = Picture(set, 142, mode), lost = Picture(set, 143, mode);
    ASSERT_EQ(mask.size(), 49u);
    int ballPixels = 0;
    for (size_t i = 0; i < 49; ++i) {
        bool inBall = ball[i] != 0;
        ballPixels += inBall;
        EXPECT_EQ(mask[i], inBall ? 0 : allBits) << "pixel " << i;
        // The lost ball may have fewer pixels than the ball, but none where the ball has none.
        EXPECT_TRUE(inBall || lost[i] == 0) << "lost ball outside the ball at pixel " << i;
        EXPECT_EQ(blank[i], 0) << "pixel " << i;
    }
    // An empty ball with a full mask would pass the pixel checks above, so a minimum amount of ink
    // is asked for as well.
    EXPECT_GT(ballPixels, 20);
}

// Black is the void: only a block that is a hole all over may be all black.
TEST_P(BlockRoles, EveryBlockWithGroundShowsIt) {
    Mode mode = GetParam();
    std::vector<int16_t> set = BlockSet(mode);
    std::vector<int16_t> ground = GroundTable();
    ASSERT_EQ(ground.size(), 146u * 49);
    for (int n = 1; n <= 141; ++n) {
        bool hole = true;
        // Here i stands for dx + 7 * dy, so this visits the block's 49 pixels in the layout that
        // Code reads.
        for (int i = 0; i < 49; ++i) hole = hole && ground[static_cast<size_t>(n + 146 * i)] == 0;
        if (hole) continue;
        std::vector<uint8_t> p = Picture(set, n, mode);
        EXPECT_TRUE(std::any_of(p.begin(), p.end(), [](uint8_t c) { return c != 0; }))
            << "block " << n << " is all black";
    }
}

// The player reads black as the void in every mode: a shade that comes out
// black on some display would show a hole where the ball rolls on, and a hole
// drawn in a colour would look like ground. (The ball and its mask are drawn
// over the rack and follow their own rule.)
TEST_P(BlockRoles, BlackIsExactlyWhereTheGroundIsAHole) {
    Mode mode = GetParam();
    std::vector<int16_t> set = BlockSet(mode);
    std::vector<int16_t> ground = GroundTable();
    ASSERT_EQ(ground.size(), 146u * 49);
    for (int n = 1; n <= 141; ++n) {
        if (n == 14) continue;
        std::vector<uint8_t> p = Picture(set, n, mode);
        ASSERT_EQ(p.size(), 49u);
        // Comparing the two conditions for equality catches both faults: black on solid ground and
        // colour on a hole.
        for (int dy = 0; dy < 7; ++dy)
            for (int dx = 0; dx < 7; ++dx)
                EXPECT_EQ(p[static_cast<size_t>(dx + 7 * dy)] == 0, Code(ground, n, dx, dy) == 0)
                    << "block " << n << " pixel " << dx << "," << dy;
    }
}

INSTANTIATE_TEST_SUITE_P(AllModes, BlockRoles, ::testing::Values(Mode::Cga, Mode::Ega, Mode::Vga));

TEST(GroundTable, HoldsOnlyCodesTheGameKnows) {
    std::vector<int16_t> table = GroundTable();
    ASSERT_EQ(table.size(), 146u * 49);
    for (size_t i = 0; i < table.size(); ++i) {
        // The remainder by 146 turns a table index back into its block number, because the block
        // number runs fastest.
        EXPECT_GE(table[i], 0) << "block " << i % 146;
        EXPECT_LT(table[i], 20) << "block " << i % 146;
    }
}

TEST(GroundTable, FixedBlocksHaveTheirGround) {
    std::vector<int16_t> table = GroundTable();
    ASSERT_EQ(table.size(), 146u * 49);
    // Number of the block's 49 pixels that hold the given code.
    auto count = [&](int b, int code) {
        int n = 0;
        for (int dy = 0; dy < 7; ++dy)
            for (int dx = 0; dx < 7; ++dx) n += Code(table, b, dx, dy) == code;
        return n;
    };
    // An atLeast of 49 asks for the code on the whole block, while 1 is content with a single
    // pixel.
    struct Case {
        int block, code, atLeast;
        const char* why;
    };
    const Case cases[] = {
        {0, 0, 49, "the empty cell is a hole"},      {142, 0, 49, "blank is a hole"},
        {143, 0, 49, "the lost ball is a hole"},     {144, 0, 49, "unused numbers are holes"},
        {145, 0, 49, "unused numbers are holes"},    {14, 0, 49, "a cell of 14 is drawn blank"},
        {1, 1, 49, "pads are flat floor"},           {11, 1, 49, "pads are flat floor"},
        {34, 10, 1, "the pickup has pickup pixels"}, {35, 10, 1, "the pickup has pickup pixels"},
    };
    for (const Case& c : cases) EXPECT_GE(count(c.block, c.code), c.atLeast) << c.why;
}

TEST(GroundTable, EveryKindOfGroundIsInTheCatalogue) {
    std::vector<int16_t> table = GroundTable();
    // With the range test above, this makes the codes in use exactly 0 to 19.
    std::set<int> codes(table.begin(), table.end());
    for (int code = 0; code < 20; ++code) EXPECT_TRUE(codes.count(code)) << "code " << code;
}

TEST(Palette, HasTwoHundredFiftySixEntriesOfSixBitIntensities) {
    std::vector<int16_t> words = MemoryImageWords("00000001.rgb", 1024);
    Bytes bytes = ReadBytes(PlayFile("00000001.rgb"));
    ASSERT_EQ(bytes.size(), 1031u);
    for (int i = 0; i < 256; ++i) {
        // Four bytes per entry after the seven-byte header: three intensities and a zero. Entry 6,
        // for example, starts at byte 31.
        const uint8_t* e = &bytes[7 + 4 * i];
        EXPECT_LE(e[0], 63);
        EXPECT_LE(e[1], 63);
        EXPECT_LE(e[2], 63);
        EXPECT_EQ(e[3], 0) << "entry " << i;
    }
    // The first sixteen are the standard colours, brown included.
    EXPECT_EQ(bytes[7 + 4 * 6], 42);
    // Green at half the strength of red is what makes this entry brown; equal amounts would give a
    // dark yellow.
    EXPECT_EQ(bytes[7 + 4 * 6 + 1], 21);
    EXPECT_EQ(bytes[7 + 4 * 15], 63);
}

// Splits at CR LF and drops the endings. A file that ends with CR LF gives no extra empty line,
// and a lone LF stays inside its line.
std::vector<std::string> CrLfLines(const std::string& name) {
    std::string text = ReadText(PlayFile(name));
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << name << ": every line ends with CR LF";
        // Going on would add 2 to npos, which wraps round to 1 and sends the scan back to the top
        // of the text. The unfinished last line is reported but not returned.
        if (end == std::string::npos) break;
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

TEST(Instructions, PagesFitTheGlyphGrid) {
    std::vector<std::string> lines = CrLfLines("TUMBIX.INS");
    ASSERT_FALSE(lines.empty());
    int rows = 0, pages = 1;
    for (const std::string& line : lines) {
        std::string upper = line;
        std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
        // A line that says just WAIT, in upper or lower case, ends a page and takes up no row
        // itself.
        if (upper == "WAIT") {
            rows = 0;
            ++pages;
            continue;
        }
        EXPECT_LE(line.size(), 39u) << line;
        // The row is counted before the comparison, so the 25th line of a page passes and the 26th
        // fails.
        EXPECT_LE(++rows, 25) << "page " << pages;
        // CrLfLines leaves a lone LF in place, so a line with the wrong ending shows up here.
        EXPECT_EQ(line.find('\n'), std::string::npos);
    }
    EXPECT_GE(pages, 2);
}

TEST(HighScores, InitialTableHasFourPlacesBestFirst) {
    std::vector<std::string> lines = CrLfLines("TUMBIX.HSC");
    ASSERT_EQ(lines.size(), 8u);
    // Higher than the first score may be, so that the first place has something to be compared
    // with.
    long previous = 1L << 30;
    for (int place = 0; place < 4; ++place) {
        const std::string& name = lines[2 * place];
        const std::string& score = lines[2 * place + 1];
        EXPECT_FALSE(name.empty());
        // Name and score share one limit, so a longer name leaves fewer digits for the score.
        EXPECT_LE(name.size() + score.size(), 19u) << name;
        // all_of accepts an empty string, and std::stol would then throw.
        ASSERT_FALSE(score.empty());
        EXPECT_TRUE(std::all_of(score.begin(), score.end(), ::isdigit)) << score;
        long value = std::stol(score);
        // Equal scores may follow one another; only a rise is wrong.
        EXPECT_LE(value, previous);
        EXPECT_GT(value, 0) << "a score of 0 would show as a blank";
        previous = value;
    }
}

// The glyph set has a picture with ink for every character that the game, the
// title screen and the instructions write.
TEST(Glyphs, CoverEveryCharacterThatIsWritten) {
    Bytes bytes = ReadBytes(PlayFile("TUMBIXH.VGA"));
    std::vector<int16_t> set;
    for (size_t i = 7; i + 1 < bytes.size(); i += 2)
        set.push_back(static_cast<int16_t>(WordAt(bytes, i)));
    // One descriptive slot and 127 glyphs of 34 words each, so that Picture can cut out codes up
    // to 127.
    ASSERT_GE(set.size(), 34u * 128);
    auto inked = [&](int code) {
        std::vector<uint8_t> p = Picture(set, code, Mode::Vga);
        return std::any_of(p.begin(), p.end(), [](uint8_t c) { return c != 0; });
    };
    std::string written = "SCORE 0123456789-TUMBIX VER 2.1 HIGH SCORES F1 FOR HELP._";
    for (const std::string& line : CrLfLines("TUMBIX.INS")) written += line;
    for (const std::string& line : CrLfLines("TUMBIX.HSC")) written += line;
    for (int c = 'A'; c <= 'Z'; ++c) written += static_cast<char>(c);
    for (char c : written)
        if (c != ' ') {
            // The cast keeps a character above 127 from becoming a negative slot number where char
            // is signed.
            EXPECT_TRUE(inked(static_cast<unsigned char>(c))) << "'" << c << "'";
        }
    for (int icon : {30, 31, 38}) EXPECT_TRUE(inked(icon)) << "icon " << icon;
    std::vector<uint8_t> space = Picture(set, 32, Mode::Vga);
    EXPECT_TRUE(std::all_of(space.begin(), space.end(), [](uint8_t c) { return c == 0; }));
}

// A control character in the instructions stands for a block's icon; one
// that still has the hollow box of an unused code would show the player a
// box where a block was meant. Icons are drawn in the blocks' colours, the
// box in plain ink.
TEST(Instructions, EveryIconIsAPictureInColour) {
    Bytes bytes = ReadBytes(PlayFile("TUMBIXH.VGA"));
    std::vector<int16_t> set;
    for (size_t i = 7; i + 1 < bytes.size(); i += 2)
        set.push_back(static_cast<int16_t>(WordAt(bytes, i)));
    ASSERT_GE(set.size(), 34u * 128);
    std::set<int> icons;
    // CrLfLines has removed the line endings, so CR and LF are not taken for icons. The unsigned
    // comparison keeps characters above 127 out as well.
    for (const std::string& line : CrLfLines("TUMBIX.INS"))
        for (char c : line)
            if (static_cast<unsigned char>(c) < 32) icons.insert(static_cast<unsigned char>(c));
    EXPECT_FALSE(icons.empty()) << "the instructions show the blocks they explain";
    // The colour number that does not count as colour: a glyph with nothing but 0 and 15 fails.
    const uint8_t ink = 15;
    for (int code : icons) {
        std::vector<uint8_t> p = Picture(set, code, Mode::Vga);
        EXPECT_TRUE(std::any_of(p.begin(), p.end(), [&](uint8_t c) { return c != 0 && c != ink; }))
            << "icon " << code;
    }
}

// An icon is a copy of its block's picture; when a block is drawn anew, the
// instructions must not go on showing the old one.
TEST(Instructions, IconsShowTheirBlocksAsTheyAreNow) {
    Bytes bytes = ReadBytes(PlayFile("TUMBIXH.VGA"));
    std::vector<int16_t> glyphs;
    for (size_t i = 7; i + 1 < bytes.size(); i += 2)
        glyphs.push_back(static_cast<int16_t>(WordAt(bytes, i)));
    ASSERT_GE(glyphs.size(), 34u * 128);
    std::vector<int16_t> blocks = BlockSet(Mode::Vga);
    // The first group is the glyph's code and the second the block it copies. regex_match must fit
    // the whole line, so other lines of the glyph file are passed over.
    const std::regex icon(R"(glyph (\d+): icon of .*\(block (\d+)\).*)");
    int icons = 0;
    for (const std::string& line : ReadLines(std::string(TUMBIX_DATA_DIR) + "/glyphs.txt")) {
        std::smatch m;
        if (!std::regex_match(line, m, icon)) continue;
        ++icons;
        int code = std::stoi(m[1]), block = std::stoi(m[2]);
        std::vector<uint8_t> g = Picture(glyphs, code, Mode::Vga);
        std::vector<uint8_t> b = Picture(blocks, block, Mode::Vga);
        ASSERT_EQ(g.size(), 64u);
        ASSERT_EQ(b.size(), 49u);
        // A left half sits one pixel in, and an upper half one pixel down, so
        // that the parts of a bigger block meet.
        auto matchesAt = [&](int dx, int dy) {
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    // The 7 by 7 picture leaves one row and one column of the 8 by 8 glyph free,
                    // and those must be black. With dx 1 and dy 0, glyph pixel 3,2 must equal
                    // block pixel 2,2 (index 16), while column 0 and row 7 must be 0.
                    bool inside = y >= dy && y < dy + 7 && x >= dx && x < dx + 7;
                    uint8_t want = inside ? b[static_cast<size_t>((y - dy) * 7 + x - dx)] : 0;
                    if (g[static_cast<size_t>(y * 8 + x)] != want) return false;
                }
            return true;
        };
        EXPECT_TRUE(matchesAt(0, 0) || matchesAt(1, 0) || matchesAt(0, 1) || matchesAt(1, 1))
            << "icon " << code << " of block " << block;
    }
    // If the wording in the glyph file changed, no line would match and the loop would pass
    // without comparing anything.
    EXPECT_GT(icons, 0);
}

// Rack files straight from the play folder, one for each rack source (the
// folder may hold others that people made with the editor).
std::vector<std::vector<int16_t>> ShippedRacks() {
    std::vector<std::vector<int16_t>> racks;
    size_t count = assets::RackSources(std::string(TUMBIX_DATA_DIR) + "/racks").size();
    for (size_t n = 1; n <= count; ++n) {
        // The file holds 1259 words, one fewer than the 45 by 28 cells of the grid.
        std::vector<int16_t> cells = MemoryImageWords("rack" + std::to_string(n) + ".rbl", 2518);
        // Adds the missing last cell, the bottom right corner of the border, as empty. It also
        // keeps a short file from being read past its end by the tests below.
        cells.resize(1260, 0);
        racks.push_back(cells);
    }
    return racks;
}

TEST(Racks, AreEditorSizedWithAnEmptyBorderAndAStart) {
    std::vector<std::vector<int16_t>> racks = ShippedRacks();
    ASSERT_GE(racks.size(), 3u);
    for (size_t r = 0; r < racks.size(); ++r) {
        const std::vector<int16_t>& g = racks[r];
        bool start = false;
        for (int row = 0; row < 28; ++row)
            for (int col = 0; col < 45; ++col) {
                // Cells are stored row by row, 45 to a row.
                int v = g[static_cast<size_t>(col + 45 * row)];
                bool border = row == 0 || row == 27 || col == 0 || col == 44;
                if (border) {
                    EXPECT_EQ(v, 0) << "rack " << r + 1 << " cell " << col << "," << row;
                }
                EXPECT_TRUE(v >= 0 && v <= 145) << "rack " << r + 1;
                // A start block is numbered 1 to 43, but not 13 or 14, and must lie inside the
                // border.
                start = start || (!border && v >= 1 && v <= 43 && v != 13 && v != 14);
            }
        EXPECT_TRUE(start) << "rack " << r + 1 << " has no start block";
    }
}

TEST(Racks, OnlyTheLastHoldsTheFinalGoal) {
    std::vector<std::vector<int16_t>> racks = ShippedRacks();
    std::vector<int16_t> table = GroundTable();
    ASSERT_FALSE(racks.empty());
    for (size_t r = 0; r < racks.size(); ++r) {
        bool goal = false;
        // The range test on v comes before the lookup, so a bad cell cannot index outside the
        // ground table. Code 8 is the final goal.
        for (int16_t v : racks[r])
            for (int i = 0; i < 49 && v >= 0 && v < 146; ++i)
                goal = goal || table[static_cast<size_t>(v + 146 * i)] == 8;
        // Checks both directions: the last rack must have a goal and the earlier ones must not.
        EXPECT_EQ(goal, r + 1 == racks.size()) << "rack " << r + 1;
    }
}

// The catalogue sources themselves: every block 1..141 is drawn and mapped.
TEST(Catalogue, EveryBlockHasAPictureAndAGroundMap) {
    std::string data = TUMBIX_DATA_DIR;
    assets::ColourTable colours = assets::ReadColourTable(data + "/colours.txt");
    assets::GroundLegend legend = assets::ReadGroundLegend(data + "/ground_codes.txt");
    // The colours and the legend have to be read first, since the block sources are read with
    // both.
    assets::Catalogue catalogue = assets::ReadCatalogue(data + "/blocks", colours, legend);
    for (int n = 0; n <= 145; ++n) {
        const assets::Block& block = catalogue.blocks[n];
        EXPECT_TRUE(block.defined) << "block " << n;
        EXPECT_FALSE(block.purpose.empty()) << "block " << n;
        // Blocks 0, 144 and 145 must be defined and have a purpose, but need no picture.
        if (n >= 1 && n <= 143) {
            EXPECT_TRUE(block.picture.has_value()) << "block " << n;
        }
    }
}

}  // namespace
