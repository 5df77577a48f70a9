/*
 * Turns text sources into block pictures, ground maps and glyph pictures, and stops through Fail
 * with a file and line at the first thing that breaks the format. The ground legend has to be read
 * first, because each map character is translated through it while the blocks are read. Blocks
 * collect in one Catalogue over all the files of a folder, so reading finds duplicates but not
 * gaps; CheckCatalogue, run on the finished result, looks for gaps and tests the blocks with fixed
 * roles. Blocks and glyphs share the same header, row and picture parsing.
 */
#include "tools/assets/catalogue.h"

#include <algorithm>
#include <filesystem>

#include "tools/assets/source_text.h"

namespace assets {

namespace {

// The first line of an entry taken apart: "block 93: the ball" gives keyword "block", number 93
// and purpose "the ball". Whether the keyword and number are acceptable is left to the caller.
struct EntryHeader {
    std::string keyword;
    int number = 0;
    std::string purpose;
};

// "keyword N: purpose"; false when the line is no entry header.
bool ParseHeader(const SourceFile& file, const SourceLine& line, EntryHeader& header) {
    // Only an indented or empty line gives false; an unindented line that is malformed goes to
    // Fail, so callers can read false as a row in the wrong place.
    if (line.text.empty() || line.text[0] == ' ' || line.text[0] == '\t') return false;
    // The first colon ends the head, so the purpose may hold further colons. Without a colon the
    // whole line is split, and the npos test below rejects it.
    size_t colon = line.text.find(':');
    std::vector<std::string> words = SplitWords(line.text.substr(0, colon));
    if (words.size() != 2 || colon == std::string::npos)
        Fail(file.path, line.number, "expected an entry: \"KEYWORD NUMBER: purpose\"");
    header.keyword = words[0];
    if (!ParseInt(words[1], header.number))
        Fail(file.path, line.number, "\"" + words[1] + "\" is not a number");
    header.purpose = line.text.substr(colon + 1);
    size_t first = header.purpose.find_first_not_of(" \t");
    header.purpose = first == std::string::npos ? "" : header.purpose.substr(first);
    if (header.purpose.empty())
        Fail(file.path, line.number, "say in a few words what the entry is for");
    return true;
}

// The rows of an entry: `count` indented lines of `columns` words each.
std::vector<std::vector<std::string>> EntryRows(const SourceFile& file, size_t& index, int count,
                                                size_t columns, int headerLine) {
    // On entry `index` stands on the header; on return it stands on the last row taken, so the
    // caller's own ++i moves to the line after the entry. A surplus row is not noticed here: the
    // caller meets it next as an indented line outside an entry.
    std::vector<std::vector<std::string>> rows;
    while (static_cast<int>(rows.size()) < count) {
        ++index;
        // The end of the file has no line to point at, so the message names the header's line.
        if (index >= file.lines.size())
            Fail(file.path, headerLine,
                 "the entry needs " + std::to_string(count) + " rows, found " +
                     std::to_string(rows.size()));
        const SourceLine& line = file.lines[index];
        // Blank and comment lines may stand between rows and don't count towards `count`. RowLines
        // must skip the same lines, or its result would no longer match the rows.
        if (IsBlankOrComment(line.text)) continue;
        if (line.text[0] != ' ' && line.text[0] != '\t')
            Fail(file.path, line.number,
                 "row " + std::to_string(rows.size() + 1) + " of " + std::to_string(count) +
                     " expected (rows are indented)");
        std::vector<std::string> words = SplitWords(line.text);
        if (words.size() != columns)
            Fail(file.path, line.number,
                 "expected " + std::to_string(columns) + (columns == 1 ? " word" : " words") +
                     " on the row");
        rows.push_back(words);
    }
    return rows;
}

// Builds a square picture of `size` by `size` letters. `lines[r]` must be the source line of
// `tokens[r]`, since it is used to place the messages.
LetterPicture ParsePicture(const SourceFile& file, const std::vector<SourceLine>& lines,
                           const std::vector<std::string>& tokens, int size,
                           const ColourTable& colours) {
    LetterPicture picture{size, size, {}};
    for (size_t r = 0; r < tokens.size(); ++r) {
        const std::string& row = tokens[r];
        if (static_cast<int>(row.size()) != size)
            Fail(file.path, lines[r].number,
                 "a picture row has " + std::to_string(size) + " letters, not " +
                     std::to_string(row.size()));
        for (char letter : row) {
            // A plain char may be negative, so it is made unsigned before it serves as an index;
            // the test against 128 comes first to keep the lookup inside the table.
            unsigned char c = static_cast<unsigned char>(letter);
            if (c >= 128 || !colours.letters[c].defined)
                Fail(file.path, lines[r].number,
                     std::string("unknown colour letter '") + letter + "'");
        }
        picture.letters += row;
    }
    return picture;
}

// Fills row `dy` of the block's map with ground codes, one for each character. The caller passes
// dy from 0 to 6.
void ParseGround(const SourceFile& file, const SourceLine& line, const std::string& row,
                 const GroundLegend& legend, int dy, Block& block) {
    if (static_cast<int>(row.size()) != BlockSize)
        Fail(file.path, line.number,
             "a ground row has 7 characters, not " + std::to_string(row.size()));
    for (int dx = 0; dx < BlockSize; ++dx) {
        unsigned char c = static_cast<unsigned char>(row[dx]);
        // Characters beyond the legend's 128 entries get -1, the same value as characters it
        // doesn't define, so one test rejects both.
        int code = c < 128 ? legend.codeOf[c] : -1;
        if (code < 0)
            Fail(file.path, line.number, std::string("unknown ground character '") + row[dx] + "'");
        // Rows lie one after another: dx 3 in row 2 goes to index 3 + 7 * 2 = 17.
        block.ground[dx + BlockSize * dy] = static_cast<int16_t>(code);
    }
}

// The rows of an entry with the source lines they came from.
std::vector<SourceLine> RowLines(const SourceFile& file, size_t headerIndex, size_t lastIndex) {
    // Starts after the header and includes `lastIndex`, which is where EntryRows left its index,
    // so element n is the source of row n.
    std::vector<SourceLine> lines;
    for (size_t i = headerIndex + 1; i <= lastIndex; ++i)
        if (!IsBlankOrComment(file.lines[i].text)) lines.push_back(file.lines[i]);
    return lines;
}

// Adds the entries of one file to the catalogue. Blocks already filled from earlier files are seen
// here too, so a number may be defined only once in the whole folder.
void ReadCatalogueFile(const std::string& path, const ColourTable& colours,
                       const GroundLegend& legend, Catalogue& catalogue) {
    SourceFile file = ReadSourceFile(path);
    for (size_t i = 0; i < file.lines.size(); ++i) {
        const SourceLine& line = file.lines[i];
        if (IsBlankOrComment(line.text)) continue;
        EntryHeader header;
        if (!ParseHeader(file, line, header))
            Fail(path, line.number, "a row outside an entry (\"block N: purpose\" comes first)");
        bool withPicture = header.keyword == "block";
        if (!withPicture && header.keyword != "ground")
            Fail(path, line.number,
                 "entries here are \"block\" or \"ground\", not \"" + header.keyword + "\"");
        // Has to come before the number is used as an index into `blocks`.
        if (header.number < 0 || header.number >= GroundBlocks)
            Fail(path, line.number, "block numbers run from 0 to 145");
        Block& block = catalogue.blocks[header.number];
        if (block.defined)
            Fail(path, line.number,
                 "block " + std::to_string(header.number) + " is already defined at " +
                     block.origin.file + ":" + std::to_string(block.origin.line));
        if (withPicture && (header.number < 1 || header.number > BlockPictures))
            Fail(path, line.number, "only blocks 1 to 143 have pictures");
        // Kept because EntryRows moves `i` on to the last row, while RowLines still needs to know
        // where the entry began.
        size_t headerIndex = i;
        std::vector<std::vector<std::string>> rows =
            EntryRows(file, i, BlockSize, withPicture ? 2 : 1, line.number);
        std::vector<SourceLine> lines = RowLines(file, headerIndex, i);
        block.defined = true;
        block.origin = {path, line.number};
        block.purpose = header.purpose;
        std::vector<std::string> pictureRows;
        for (int dy = 0; dy < BlockSize; ++dy) {
            if (withPicture) pictureRows.push_back(rows[dy][0]);
            // The map is the last word of a row in both kinds of entry: the second of two after
            // "block", the only one after "ground".
            ParseGround(file, lines[dy], rows[dy].back(), legend, dy, block);
        }
        if (withPicture) block.picture = ParsePicture(file, lines, pictureRows, BlockSize, colours);
    }
}

}  // namespace

GroundLegend ReadGroundLegend(const std::string& path) {
    SourceFile file = ReadSourceFile(path);
    GroundLegend legend;
    // Zero is a real code, the hole, so the array's default zeros would make every unlisted
    // character a hole; -1 marks them as undefined.
    legend.codeOf.fill(-1);
    for (const SourceLine& line : file.lines) {
        if (IsBlankOrComment(line.text)) continue;
        std::vector<std::string> words = SplitWords(line.text);
        int code = 0;
        if (words.size() < 3 || words[0].size() != 1 || !ParseInt(words[1], code))
            Fail(path, line.number, "expected: CHAR CODE MEANING");
        // The upper limit also keeps `code` inside the 20 entries of `meaning`, which it indexes
        // below.
        if (code < 0 || code >= FirstBadCode)
            Fail(path, line.number, "ground codes run from 0 to 19");
        unsigned char c = static_cast<unsigned char>(words[0][0]);
        if (c >= 128 || legend.codeOf[c] >= 0)
            Fail(path, line.number, "ground character '" + words[0] + "' defined twice");
        legend.codeOf[c] = code;
        std::string meaning;
        // Words from the third on are joined again with single spaces, whatever spacing the source
        // had.
        for (size_t i = 2; i < words.size(); ++i) meaning += (i > 2 ? " " : "") + words[i];
        legend.meaning[code] = meaning;
    }
    return legend;
}

Catalogue ReadCatalogue(const std::string& folder, const ColourTable& colours,
                        const GroundLegend& legend) {
    namespace fs = std::filesystem;
    Catalogue catalogue;
    catalogue.folder = folder;
    std::error_code error;
    // With an error code given, a folder that can't be opened yields an empty loop instead of an
    // exception, and the test after the loop reports it.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".txt")
            catalogue.files.push_back(entry.path().string());
    if (error) Fail(folder, 0, "cannot read the folder: " + error.message());
    // Directory order is unspecified; sorting makes the reading order, and so which of two
    // duplicates is reported, the same on each run.
    std::sort(catalogue.files.begin(), catalogue.files.end());
    for (const std::string& path : catalogue.files)
        ReadCatalogueFile(path, colours, legend, catalogue);
    return catalogue;
}

// Expects a catalogue that has been read completely. The loop over all the blocks must stay first:
// the checks after it dereference pictures whose presence it has established.
void CheckCatalogue(const Catalogue& catalogue, const ColourTable& colours) {
    for (int n = 0; n < GroundBlocks; ++n) {
        const Block& block = catalogue.blocks[n];
        bool needsPicture = n >= 1 && n <= BlockPictures;
        if (!block.defined || (needsPicture && !block.picture))
            Fail(catalogue.folder, 0,
                 "block " + std::to_string(n) +
                     (needsPicture ? " needs a picture and a ground map" : " needs a ground map"));
        // Blocks 0 and 142 to 145 must be holes throughout, though 142 and 143 also need a
        // picture.
        bool mustBeHole = n == 0 || n >= BlankBlock;
        for (int16_t code : block.ground)
            if (mustBeHole && code != HoleCode)
                Fail(block.origin.file, block.origin.line,
                     "block " + std::to_string(n) + " must be a hole everywhere (code 0)");
    }
    auto check = [](const Block& block, bool ok, const std::string& rule) {
        if (!ok) Fail(block.origin.file, block.origin.line, rule);
    };
    const Block& mask = catalogue.blocks[BallMask];
    const Block& ball = catalogue.blocks[Ball];
    const Block& lost = catalogue.blocks[LostBall];
    // Colour numbers depend on the mode, so the ball's three pictures are compared in each one.
    for (Mode mode : AllModes) {
        std::vector<uint8_t> maskColours = ColourNumbers(*mask.picture, colours, mode);
        std::vector<uint8_t> ballColours = ColourNumbers(*ball.picture, colours, mode);
        std::vector<uint8_t> lostColours = ColourNumbers(*lost.picture, colours, mode);
        // The mask value outside the ball: 3 in Cga, 15 in Ega, otherwise 255. In Ega, a pixel
        // where the ball is 4 needs mask 0, and one where the ball is 0 needs mask 15.
        uint8_t allBits = mode == Mode::Cga ? 3 : mode == Mode::Ega ? 15 : 255;
        for (size_t i = 0; i < maskColours.size(); ++i) {
            bool inBall = ballColours[i] != 0;
            check(mask, maskColours[i] == (inBall ? 0 : allBits),
                  "the ball's mask must be 0 where the ball is and all bits set elsewhere");
            check(lost, inBall || lostColours[i] == 0, "the lost ball must stay inside the ball");
        }
    }
    for (int pad : {PadLeft, PadRight})
        for (int16_t code : catalogue.blocks[pad].ground)
            check(catalogue.blocks[pad], code == PadCode, "a pad half is flat floor (code 1)");
    for (int pickup : {PickupLeft, PickupRight}) {
        const Block& block = catalogue.blocks[pickup];
        check(block,
              std::find(block.ground.begin(), block.ground.end(), PickupCode) != block.ground.end(),
              "a pickup half needs pickup pixels (code 10)");
    }
}

// Glyphs are stored at their own character code, so slot 0 stays empty. They all come from one
// file, which is why completeness can be checked at the end of reading.
GlyphSet ReadGlyphs(const std::string& path, const ColourTable& colours) {
    SourceFile file = ReadSourceFile(path);
    GlyphSet set;
    for (size_t i = 0; i < file.lines.size(); ++i) {
        const SourceLine& line = file.lines[i];
        if (IsBlankOrComment(line.text)) continue;
        EntryHeader header;
        if (!ParseHeader(file, line, header))
            Fail(path, line.number, "a row outside an entry (\"glyph N: name\" comes first)");
        if (header.keyword != "glyph")
            Fail(path, line.number, "entries here are \"glyph\", not \"" + header.keyword + "\"");
        if (header.number < 1 || header.number > GlyphPictures)
            Fail(path, line.number, "glyphs are character codes 1 to 127");
        // A filled slot means an earlier entry had this code; its origin supplies the line for the
        // message.
        if (set.glyphs[header.number])
            Fail(path, line.number,
                 "glyph " + std::to_string(header.number) + " is already defined at line " +
                     std::to_string(set.origins[header.number].line));
        size_t headerIndex = i;
        std::vector<std::vector<std::string>> rows = EntryRows(file, i, GlyphSize, 1, line.number);
        std::vector<std::string> tokens;
        for (const auto& row : rows) tokens.push_back(row[0]);
        set.glyphs[header.number] =
            ParsePicture(file, RowLines(file, headerIndex, i), tokens, GlyphSize, colours);
        set.origins[header.number] = {path, line.number};
    }
    for (int code = 1; code <= GlyphPictures; ++code)
        if (!set.glyphs[code]) Fail(path, 0, "glyph " + std::to_string(code) + " is missing");
    return set;
}

// Gives one number per letter in the same order, so equal indices in two pictures of the same size
// mean the same pixel.
std::vector<uint8_t> ColourNumbers(const LetterPicture& picture, const ColourTable& colours,
                                   Mode mode) {
    std::vector<uint8_t> numbers;
    numbers.reserve(picture.letters.size());
    for (char letter : picture.letters) numbers.push_back(ColourIn(colours, letter, mode));
    return numbers;
}

}  // namespace assets
