// The asset compiler: the stored-picture layouts bit by bit, and faults in
// the sources reported with their file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/files/files.h"
#include "support/test_support.h"
#include "tools/assets/catalogue.h"
#include "tools/assets/compile_sources.h"
#include "tools/assets/image_files.h"
#include "tools/assets/racks.h"
#include "tools/assets/source_text.h"
#include "tools/assets/texts.h"

namespace {

using namespace testing_support;
using assets::Mode;

// One encoding example, used in both directions: colours must encode to words, and words must
// decode back to the same colours. Giving the words literally catches an error that the encoder
// and decoder share, which a round trip alone would let through.
struct EncodingCase {
    const char* name;
    Mode mode;
    std::vector<uint8_t> colours;  // one row
    // Starts with two header words, the row's width in bits and the number of rows. The width
    // counts 2 bits a pixel in CGA, 1 in EGA (the width within one plane) and 8 in VGA, so three
    // VGA pixels give 24. The pixel bytes follow, filled up with a zero byte when their number is
    // odd.
    std::vector<int16_t> words;
};

// Leftmost pixel in the most significant bits; each plane's row padded to a
// byte; words little-endian.
const EncodingCase EncodingCases[] = {
    {"cga four pixels", Mode::Cga, {1, 2, 3, 0}, {8, 1, static_cast<int16_t>(0x6C)}},
    {"cga five pixels pad to two bytes",
     Mode::Cga,
     {3, 0, 0, 0, 2},
     {10, 1, static_cast<int16_t>(0x80C0)}},
    {"ega planes hold the colour's bits", Mode::Ega, {1, 2, 4, 8, 15}, {5, 1, 0x4888, 0x1828}},
    {"vga one byte a pixel", Mode::Vga, {1, 200, 3}, {24, 1, static_cast<int16_t>(0xC801), 3}},
};

class StoredPictureLayout : public ::testing::TestWithParam<EncodingCase> {};

// Works the EGA row {1, 2, 4, 8, 15} as follows: bit 0 is set in the first and last pixel, so
// plane 0 is 10001000, or 0x88; plane 1 is 0x48, plane 2 is 0x28 and plane 3 is 0x18. Read as
// little-endian words these are 0x4888 and 0x1828.
TEST_P(StoredPictureLayout, EncodesAndDecodesOneRow) {
    const EncodingCase& c = GetParam();
    int width = static_cast<int>(c.colours.size());
    assets::Words words = assets::StoredPicture(c.colours, width, 1, c.mode);
    EXPECT_EQ(words, c.words);
    // The decoder sets both from the header words. The width has to come back in pixels, not bits,
    // and the padding must be dropped: five CGA pixels fill two bytes, which have room for eight.
    int w = 0, h = 0;
    EXPECT_EQ(assets::DecodeStoredPicture(words, c.mode, w, h), c.colours);
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, StoredPictureLayout, ::testing::ValuesIn(EncodingCases),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter's name, so the spaces and the apostrophe are replaced:
                             // "cga four pixels" becomes "cga_four_pixels". Names must still
                             // differ from each other after the replacement.
                             std::string n = info.param.name;
                             // The character is cast to unsigned char before isalnum because a
                             // negative char value would be undefined behaviour there.
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST(ImageSet, SlotZeroHoldsTheHeaderAndPicturesFollowAtSkipSize) {
    std::vector<std::vector<uint8_t>> pictures = {std::vector<uint8_t>(49, 5),
                                                  std::vector<uint8_t>(49, 9)};
    assets::Words set = assets::ImageSet(pictures, 7, 7, Mode::Vga);
    // A 7 by 7 VGA picture takes 2 header words and 49 bytes, which round up to 25 words, so a
    // slot is 27 words. Two pictures and the header slot make three slots.
    ASSERT_EQ(set.size(), 27u * 3);
    EXPECT_EQ(set[0], 27);
    EXPECT_EQ(set[1], 2);
    EXPECT_EQ(set[4], 7);
    EXPECT_EQ(set[5], 7);
    // The first picture starts one slot in, at word 27, with its own header: 7 pixels of 8 bits
    // are 56 bits, then 7 rows. Its pixels start at word 29, two to a word, and those of the
    // second picture at 54 + 2.
    EXPECT_EQ(set[27], 56);
    EXPECT_EQ(set[28], 7);
    EXPECT_EQ(set[29], 0x0505);
    EXPECT_EQ(set[54 + 2], 0x0909);
}

TEST(MemoryImage, HasMarkerZeroAddressAndLength) {
    std::vector<uint8_t> data(300, 7);
    const std::vector<uint8_t> file = platform::MemoryImageBytes(data);
    // Seven bytes come before the 300 bytes of data: the marker, four address bytes and the
    // length, low byte first (44, then 1).
    ASSERT_EQ(file.size(), 307u);
    EXPECT_EQ(file[0], 0xFD);
    EXPECT_EQ(file[5], 300 & 255);
    EXPECT_EQ(file[6], 300 >> 8);
    // The bitwise or is 0 only if all four address bytes are 0.
    EXPECT_EQ(file[1] | file[2] | file[3] | file[4], 0);
}

// A small world of sources in a temporary folder.
class Sources : public ::testing::Test {
   protected:
    // The folder must be assigned before dir is read from it, since dir is a copy of the path text
    // and does not follow a later change of folder.
    void SetUp() override {
        folder = TempDir("assets");
        dir = folder.Path();
    }
    // Creates the folders in the name first, so "blocks/a.txt" works in an empty directory, and
    // replaces what an earlier case wrote there. The returned path is the very text handed to the
    // readers, so a test can look for it unchanged in the fault's message.
    std::string Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(dir + "/" + name).parent_path());
        WriteText(dir + "/" + name, text);
        return dir + "/" + name;
    }
    // The message of the fault, or "" when there was none.
    template <typename F>
    std::string FaultOf(F&& f) {
        // Only SourceError counts as a reported fault. Any other exception leaves this method and
        // fails the test, so a crash in a reader is not mistaken for a message.
        try {
            f();
        } catch (const assets::SourceError& e) {
            return e.what();
        }
        return "";
    }
    TempDir folder;
    std::string dir;
};

// A framed grid row of 43 cells, filled up with '.'. The size 44 counts the left frame. Cells
// beyond 43 would be cut off without notice, which is why the case of a row that is too wide
// spells out its 44 cells by hand.
std::string Row(const std::string& cells) {
    std::string row = "|" + cells;
    row.resize(44, '.');
    return row + "|\n";
}

TEST_F(Sources, RackFaultsNameTheFileAndLine) {
    std::string legendPath = Write("legend.txt", "# char block\n. 0\n- 13\n( 11\n) 1\n");
    assets::RackLegend legend = assets::ReadRackLegend(legendPath);
    struct Case {
        const char* what;
        std::string text;
        std::string expect;  // after "rack1.txt:"
    };
    const Case cases[] = {
        {"unknown legend character", "grid\n" + Row("--()") + Row("--?-"),
         "3: unknown legend character '?' in column 3"},
        {"row too wide", "grid\n" + Row("-") + "|" + std::string(44, '-') + "|\n",
         "3: a grid row holds 43 cells"},
        {"row without frame", "title T\ngrid\n" + Row("()") + "  ----\n",
         "4: a grid row is framed by |"},
        {"legend out of range", "legend X 146\ngrid\n" + Row("()"),
         "1: block numbers in a rack run from 0 to 145"},
        {"stray keyword", "size 5\ngrid\n",
         "1: expected \"title\", \"legend\", \"idea\" or \"grid\""},
        {"a row under the status line, even of void",
         [] {
             std::string t = "grid\n";
             for (int i = 0; i < 25; ++i) t += Row("()");
             return t + Row("");
         }(),
         "27: a rack has at most 25 rows"},
    };
    for (const Case& c : cases) {
        std::string path = Write("rack1.txt", c.text);
        std::string fault = FaultOf([&] { assets::ReadRack(path, legend); });
        // The path, the colon and the expected text are searched for as one piece, so the line
        // number must match in full: "13:" does not pass for "3:". Text after the expected part is
        // left open.
        EXPECT_NE(fault.find(path + ":" + c.expect), std::string::npos) << c.what << ": " << fault;
    }
}

// A rack's own "legend" line adds B to the shared characters for that rack, and the rack's number
// 4 comes from the file name.
TEST_F(Sources, RackLegendLinesAddToTheSharedLegend) {
    assets::RackLegend legend = assets::ReadRackLegend(Write("legend.txt", ". 0\n( 11\n) 1\n"));
    std::string path = Write("rack4.txt", "legend B 120\ngrid\n" + Row("") + Row(".()B"));
    assets::Rack rack = assets::ReadRack(path, legend);
    EXPECT_EQ(rack.number, 4);
    // At takes the column, then the row, both counted from 1 with the frame left out: in ".()B"
    // the '(' is column 2, and it stands in the second grid row.
    EXPECT_EQ(rack.At(2, 2), 11);
    EXPECT_EQ(rack.At(3, 2), 1);
    EXPECT_EQ(rack.At(4, 2), 120);
    int col = 0, row = 0;
    ASSERT_TRUE(assets::FindStartBlock(rack, col, row));
    EXPECT_EQ(col, 2);
    EXPECT_EQ(row, 2);
    assets::Bytes file = assets::RackFileBytes(rack);
    // A 7-byte header and 2518 bytes of cells. Bytes 5 and 6 hold that length, low byte first.
    ASSERT_EQ(file.size(), 2525u);
    EXPECT_EQ(file[5] | (file[6] << 8), 2518);
    // Cells are two-byte words, 45 to a row, with row and column 0 included in the count. Column 2
    // of row 2 is therefore word 92, at byte 7 + 184 = 191; only its low byte is looked at.
    EXPECT_EQ(file[7 + 2 * (2 + 45 * 2)], 11);
}

// Each line gives a letter, its colour in VGA, EGA and CGA, and a name. The '*' has every bit set
// in each mode, as the ball's mask needs around the ball.
const char* Colours = ". 0 0 0 black\n* 255 15 3 all bits\nw 15 15 3 white\n";
const char* GroundCodes = "0 0 hole\n1 1 pad\nf 15 floor\na 10 pickup\n";

std::string Entry(int n, const std::string& picture, const std::string& ground) {
    std::string text = "block " + std::to_string(n) + ": test block\n";
    for (int i = 0; i < 7; ++i) text += "  " + picture + "  " + ground + "\n";
    return text;
}

TEST_F(Sources, CatalogueFaultsNameTheFileAndLine) {
    assets::ColourTable colours = assets::ReadColourTable(Write("colours.txt", Colours));
    assets::GroundLegend legend = assets::ReadGroundLegend(Write("ground.txt", GroundCodes));
    struct Case {
        const char* what;
        std::string text;
        std::string expect;  // after "blocks/a.txt:"
    };
    const Case cases[] = {
        {"unknown colour letter", "# x\n" + Entry(5, "wwwwwwZ", "fffffff"),
         "3: unknown colour letter 'Z'"},
        {"unknown ground character", Entry(5, "wwwwwww", "fffff9f"),
         "2: unknown ground character '9'"},
        {"short picture row", Entry(5, "wwwwww", "fffffff"), "2: a picture row has 7 letters"},
        {"twice the same block", Entry(5, "wwwwwww", "fffffff") + Entry(5, "wwwwwww", "fffffff"),
         "9: block 5 is already defined"},
        {"no purpose", "block 5:\n", "1: say in a few words"},
        {"too few rows", "block 5: x\n  wwwwwww fffffff\n", "1: the entry needs 7 rows"},
        {"picture beyond 143", Entry(144, "wwwwwww", "0000000"), "1: only blocks 1 to 143"},
    };
    for (const Case& c : cases) {
        // ReadCatalogue is given the folder, not a file, so the folder is emptied to leave each
        // case alone with its own text.
        std::filesystem::remove_all(dir + "/blocks");
        std::string path = Write("blocks/a.txt", c.text);
        std::string fault =
            FaultOf([&] { assets::ReadCatalogue(dir + "/blocks", colours, legend); });
        EXPECT_NE(fault.find(path + ":" + c.expect), std::string::npos) << c.what << ": " << fault;
    }
}

TEST_F(Sources, CatalogueChecksCatchMissingBlocksAndBrokenRoles) {
    assets::ColourTable colours = assets::ReadColourTable(Write("colours.txt", Colours));
    assets::GroundLegend legend = assets::ReadGroundLegend(Write("ground.txt", GroundCodes));
    const std::string ball = ".wwwww.", mask = "*.....*";
    // Builds a whole catalogue of blocks 0 to 145, leaves out block `skip` (-1 leaves out none),
    // and returns the first fault from reading or checking it. The three row texts replace the
    // mask, the pad halves and the pickup halves, so a case can break one role and keep the rest
    // valid.
    auto complete = [&](int skip, const std::string& maskRow, const std::string& padGround,
                        const std::string& pickupGround) {
        std::string text;
        for (int n = 0; n <= 145; ++n) {
            if (n == skip) continue;
            if (n == 0 || n >= 144) {
                text += "ground " + std::to_string(n) + ": hole\n";
                for (int i = 0; i < 7; ++i) text += "  0000000\n";
            } else if (n == 14) {
                text += Entry(n, maskRow, "0000000");
            } else if (n == 93 || n == 143) {
                text += Entry(n, ball, "0000000");
            } else if (n == 1 || n == 11) {
                text += Entry(n, "wwwwwww", padGround);
            } else if (n == 34 || n == 35) {
                text += Entry(n, "wwwwwww", pickupGround);
            } else {
                // Block 143 was handled above as a ball, so of the blocks that get here only 142
                // is drawn empty with hole ground; the others are plain white floor.
                text +=
                    Entry(n, n == 142 ? "......." : "wwwwwww", n >= 142 ? "0000000" : "fffffff");
            }
        }
        std::filesystem::remove_all(dir + "/blocks");
        Write("blocks/all.txt", text);
        return FaultOf([&] {
            assets::CheckCatalogue(assets::ReadCatalogue(dir + "/blocks", colours, legend),
                                   colours);
        });
    };
    // The unbroken catalogue must give no fault. Without this check a case below could fail for a
    // reason other than the one thing it changes.
    EXPECT_EQ(complete(-1, mask, "1111111", "ffaffff"), "");
    struct Case {
        const char* what;
        int skip;
        std::string maskRow, pad, pickup, expect;
    };
    const Case cases[] = {
        {"a block without picture and map", 77, mask, "1111111", "ffaffff",
         "block 77 needs a picture and a ground map"},
        {"a missing hole map", 145, mask, "1111111", "ffaffff", "block 145 needs a ground map"},
        {"a mask that does not fit the ball", -1, "*......", "1111111", "ffaffff",
         "the ball's mask must be 0 where the ball is"},
        {"a pad that is no floor", -1, mask, "1111f11", "ffaffff", "a pad half is flat floor"},
        {"a pickup without pickup pixels", -1, mask, "1111111", "fffffff",
         "a pickup half needs pickup pixels"},
    };
    for (const Case& c : cases)
        EXPECT_NE(complete(c.skip, c.maskRow, c.pad, c.pickup).find(c.expect), std::string::npos)
            << c.what;
}

// The real compiler on a copy of the shipped sources with one fault: the build
// step fails with the file and line on its error output.
TEST_F(Sources, CompilerRunFailsWithFileAndLine) {
    // Works on a copy, so the shipped sources stay as they are.
    std::filesystem::copy(TUMBIX_DATA_DIR, dir + "/data", std::filesystem::copy_options::recursive);
    std::string rack = dir + "/data/racks/rack1.txt";
    std::string text = ReadText(rack);
    size_t grid = text.find("grid\n");
    ASSERT_NE(grid, std::string::npos);
    // Skips the five characters of "grid\n" to the first row's left frame. Five further on is the
    // cell in column 5; overwriting it in place moves no line.
    size_t firstRow = grid + 5;
    text[firstRow + 5] = '&';
    WriteText(rack, text);
    // Counted from the text rather than written as a number, so lines added above the grid in the
    // shipped rack do not upset the test.
    int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + firstRow, '\n'));
    std::string command =
        std::string("'") + TUMBIX_ASSETS_BIN + "' build '" + dir + "/data' '" + dir + "/out'";
    const RunResult run = RunShellCommand(command);
    EXPECT_NE(run.status, 0);
    const std::string& output = run.output;
    EXPECT_NE(output.find("rack1.txt:" + std::to_string(line) + ": unknown legend character '&'"),
              std::string::npos)
        << output;
    // A faulty rack must leave no output file behind that a later step could take for a good one.
    EXPECT_FALSE(FileExistsAt(dir + "/out/rack1.rbl"));
}

}  // namespace

namespace {

TEST_F(Sources, CampaignChecksNumberingStartsAndTheFinalGoal) {
    assets::RackLegend legend =
        assets::ReadRackLegend(Write("legend.txt", ". 0\n- 13\n( 11\n) 1\nG 96\n"));
    // Only block 96, the legend's G, is given ground codes; the other blocks stay as an empty
    // catalogue has them.
    assets::Catalogue catalogue;
    catalogue.blocks[96].ground.fill(8);
    auto rack = [&](int n, const std::string& rows) {
        return assets::ReadRack(Write("rack" + std::to_string(n) + ".txt", "grid\n" + rows),
                                legend);
    };
    auto faultOf = [&](const std::vector<assets::Rack>& racks) {
        return FaultOf([&] { assets::CheckCampaign(racks, catalogue); });
    };
    // A valid campaign first: numbers without a gap, a start in each rack and the goal in the last
    // one only.
    EXPECT_EQ(faultOf({rack(1, Row("()")), rack(2, Row("()G"))}), "");
    struct Case {
        const char* what;
        std::vector<assets::Rack> racks;
        std::string expect;
    };
    const Case cases[] = {
        {"a gap", {rack(1, Row("()")), rack(3, Row("()G"))}, "rack 2 is missing"},
        {"no start", {rack(1, Row("--G"))}, "rack1.txt: the rack has no block on which to begin"},
        {"goal too early",
         {rack(1, Row("()") + Row("..G")), rack(2, Row("()G"))},
         "rack1.txt:3: only the last rack may hold the final goal (column 3, row 2)"},
        {"no goal at the end",
         {rack(1, Row("()")), rack(2, Row("()"))},
         "rack2.txt: the last rack must hold the final goal"},
    };
    for (const Case& c : cases)
        EXPECT_NE(faultOf(c.racks).find(c.expect), std::string::npos)
            << c.what << ": " << faultOf(c.racks);
}

}  // namespace

namespace {

// A rack the editor saved as RACK2.rbl is the file the game reads for rack 2:
// the build writes into it instead of adding a second rack2.rbl beside it.
TEST_F(Sources, OutputsReuseANameThatDiffersOnlyInCase) {
    assets::CompiledAssets compiled = assets::CompileSources(TUMBIX_DATA_DIR);
    // Both names differ from the compiler's own only in case, one in each direction: capitals
    // where it writes small letters, and small letters where it writes capitals.
    WriteText(dir + "/RACK2.rbl", "old");
    WriteText(dir + "/tumbix.ins", "old");
    assets::WriteRuntimeFiles(compiled, dir);
    EXPECT_FALSE(FileExistsAt(dir + "/rack2.rbl"));
    EXPECT_FALSE(FileExistsAt(dir + "/TUMBIX.INS"));
    // The racks are counted from 0 here, so racks[1] is rack 2. Equal bytes show that "old" was
    // replaced, not kept or added to.
    EXPECT_EQ(ReadBytes(dir + "/RACK2.rbl"), assets::RackFileBytes(compiled.racks[1]));
    EXPECT_EQ(ReadText(dir + "/tumbix.ins").substr(0, 8), "TUMBIX\r\n");
    // Nothing like rack1.rbl was there before, so it gets the compiler's own spelling.
    EXPECT_TRUE(FileExistsAt(dir + "/rack1.rbl"));
}

}  // namespace

namespace {

TEST_F(Sources, TextAndPaletteFaultsNameTheFileAndLine) {
    std::string longPage;
    for (int i = 0; i < 26; ++i) longPage += "line\n";
    // One ramp gives all entries 0 to 255, so a second line can be wrong only by its own values or
    // by repeating an entry. "7 64 0 0" is both, and the test expects the range to be reported.
    std::string fullPalette = "ramp 0 255 0 0 0 63 63 63\n";
    struct Case {
        const char* what;
        std::string file, text;
        std::function<void(const std::string&)> read;
        // Starts right after the path, with its colon, because faults of a whole file, such as too
        // few places or a missing palette entry, carry no line number.
        std::string expect;
    };
    // The readers return different types; these wrappers drop the result so that one table can
    // hold them all.
    auto instructions = [](const std::string& p) { assets::ReadInstructions(p); };
    auto scores = [](const std::string& p) { assets::ReadHighScores(p); };
    auto palette = [](const std::string& p) { assets::ReadPalette(p); };
    auto colours = [](const std::string& p) { assets::ReadColourTable(p); };
    const Case cases[] = {
        {"a line too wide", "ins.txt", "ok\n" + std::string(40, 'x') + "\n", instructions,
         ":2: the line has 40 characters; at most 39"},
        {"a page too long", "ins.txt", "WAIT\n" + longPage, instructions,
         ":27: the page that starts at line 2 has more than 25 rows"},
        {"a character without a glyph", "ins.txt", "caf\xc3\xa9\n", instructions,
         ":1: only printable ASCII"},
        {"an icon that is no number", "ins.txt", "ok\nthe {exit}\n", instructions,
         ":2: '{' starts an icon"},
        {"an icon left open", "ins.txt", "the {5 exit\n", instructions, ":1: '{' starts an icon"},
        {"an icon beyond the control codes", "ins.txt", "{32}\n", instructions,
         ":1: '{' starts an icon"},
        {"an icon that would end the line", "ins.txt", "{13}\n", instructions,
         ":1: '{' starts an icon"},
        {"a score that is no number", "hsc.txt", "A\n10\nB\nlots\n", scores,
         ":4: a score is a whole number"},
        {"places out of order", "hsc.txt", "A\n10\nB\n20\nC\n5\nD\n1\n", scores,
         ":4: places are listed best first"},
        {"a name in small letters", "hsc.txt", "Ann\n10\nB\n5\nC\n4\nD\n1\n", scores,
         ":1: names are written in capitals"},
        {"too few places", "hsc.txt", "A\n10\n", scores, ": the table holds four places"},
        {"an intensity above 63", "pal.txt", fullPalette + "7 64 0 0\n", palette,
         ":2: red must be a whole number 0..63"},
        {"an entry given twice", "pal.txt", fullPalette + "7 1 1 1\n", palette,
         ":2: palette entry 7 already given at line 1"},
        {"an entry missing", "pal.txt", "ramp 0 254 0 0 0 63 63 63\n", palette,
         ": palette entry 255 is not given"},
        {"a CGA colour above 3", "col.txt", "a 1 1 4 x\n", colours,
         ":1: the CGA colour must be a whole number 0..3"},
        {"a letter twice", "col.txt", "a 1 1 1 x\na 2 2 2 y\n", colours,
         ":2: colour letter 'a' defined twice"},
    };
    for (const Case& c : cases) {
        std::string path = Write(c.file, c.text);
        std::string fault = FaultOf([&] { c.read(path); });
        EXPECT_NE(fault.find(path + c.expect), std::string::npos) << c.what << ": " << fault;
    }
}

}  // namespace

namespace {

// An icon is one character on the screen however many characters its source
// takes, so a line full of icons still fits when its expansion does.
TEST_F(Sources, InstructionIconsBecomeTheirCharacterAndCountAsOneColumn) {
    // 41 characters in the source but 39 on the screen, exactly the widest line allowed. Counting
    // the source characters would refuse it.
    std::string wide = "{5}" + std::string(38, 'x');
    std::vector<std::string> lines =
        assets::ReadInstructions(Write("ins.txt", " {11}{12} a pad\n" + wide + "\nWAIT\n"));
    // The newline at the end of the text adds no empty fourth line.
    ASSERT_EQ(lines.size(), 3u);
    // A hex escape takes in every hex digit that follows, so the space after \x0c is what keeps
    // the 'a' of "a pad" out of it.
    EXPECT_EQ(lines[0], std::string(" \x0b\x0c a pad"));
    EXPECT_EQ(lines[1], "\x05" + std::string(38, 'x'));
    EXPECT_EQ(lines[2], "WAIT");
}

}  // namespace
