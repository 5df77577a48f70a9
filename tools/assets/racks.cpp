/*
 * Reads the text sources of racks into Rack values and checks them as a series. ReadRackLegend
 * builds the shared character table first; ReadRack copies it, lays the rack's own legend lines
 * over it and turns grid characters into block numbers with the result. RackSources gives the
 * paths in number order, which is the order CheckCampaign needs its racks in. Bad input goes to
 * Fail with the path and a line number, or 0 when no single line is to blame; the code after such
 * a call relies on Fail not returning.
 */
#include "tools/assets/racks.h"

#include <algorithm>
#include <filesystem>

#include "platform/files/files.h"
#include "tools/assets/source_text.h"

using library::PackRackData;
using library::RackColumns;
using library::RackRows;

namespace assets {

namespace {

constexpr int FinalGoalCode = 8;

// `first` is the index of the CHAR word: 0 in the shared legend file, 1 after the word "legend" in
// a rack. Words after BLOCK are ignored, which leaves room for a purpose.
void AddLegendEntry(RackLegend& legend, const std::string& path, const SourceLine& line,
                    const std::vector<std::string>& words, size_t first, bool mayOverride) {
    int block = 0;
    // The count is tested first because the later terms index into words; ParseInt then fills
    // block for the range check below.
    if (words.size() < first + 2 || words[first].size() != 1 || !ParseInt(words[first + 1], block))
        Fail(path, line.number, "expected a legend entry: CHAR BLOCK");
    unsigned char c = static_cast<unsigned char>(words[first][0]);
    // The range keeps c inside the 128 entries of blockOf and excludes the blank, which ReadRack
    // reads as block 0.
    if (c < 33 || c > 126 || c == '#' || c == '|')
        Fail(path, line.number, "a legend character is printable and not # or |");
    if (block < 0 || block >= GroundBlocks)
        Fail(path, line.number, "block numbers in a rack run from 0 to 145");
    // Any value from 0 up counts as taken, so callers must fill blockOf with -1 first; its default
    // zeros would make every character look used.
    if (legend.blockOf[c] >= 0 && !mayOverride)
        Fail(path, line.number,
             "legend character '" + words[first] + "' already given at line " +
                 std::to_string(legend.origins[c].line));
    legend.blockOf[c] = block;
    legend.origins[c] = {path, line.number};
}

// "idea [avoid] ground N... block N... stock A B: label"
RackIdea ParseIdea(const std::string& path, const SourceLine& line) {
    RackIdea idea;
    idea.line = line.number;
    // The first colon ends the terms, so the label itself may contain more colons.
    const size_t colon = line.text.find(':');
    if (colon == std::string::npos)
        Fail(path, line.number, "an idea ends with \": \" and says in a few words what it is");
    idea.label = line.text.substr(colon + 1);
    // For a label of blanks alone the search gives npos, erase then removes everything, and the
    // next test reports it.
    idea.label.erase(0, idea.label.find_first_not_of(" \t"));
    if (idea.label.empty()) Fail(path, line.number, "say in a few words what the idea is");
    std::vector<std::string> words = SplitWords(line.text.substr(0, colon));
    // Word 0 is "idea" itself.
    size_t i = 1;
    if (i < words.size() && words[i] == "avoid") {
        idea.avoid = true;
        ++i;
    }
    // The last keyword stays in force until the next one: "ground 3 4 block 12" gives codes 3 and
    // 4 and block 12. A number before any keyword reaches the final else and fails.
    std::string kind;
    for (; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "ground" || word == "block" || word == "stock") {
            kind = word;
            continue;
        }
        int number = 0;
        if (kind == "stock" && (word == "A" || word == "B")) {
            (word == "A" ? idea.stockA : idea.stockB) = true;
        } else if (kind == "ground" && ParseInt(word, number)) {
            if (number < 0 || number >= FirstBadCode)
                Fail(path, line.number, "ground codes run from 0 to 19");
            idea.codes.push_back(number);
        } else if (kind == "block" && ParseInt(word, number)) {
            if (number < 0 || number >= GroundBlocks)
                Fail(path, line.number, "block numbers in a rack run from 0 to 145");
            idea.blocks.push_back(number);
        } else {
            Fail(path, line.number,
                 "expected \"ground N...\", \"block N...\" or \"stock A|B\", not \"" + word + "\"");
        }
    }
    // Also catches a keyword with nothing after it, which adds no entry.
    if (idea.codes.empty() && idea.blocks.empty() && !idea.stockA && !idea.stockB)
        Fail(path, line.number, "an idea names ground codes, blocks or stocks");
    if (idea.avoid && (idea.stockA || idea.stockB))
        Fail(path, line.number, "a rack can avoid ground or blocks, not stocks");
    return idea;
}

// Returns 0 for a name that is not rackN with N from 1, so callers test for 0: "rack12.txt" gives
// 12, "racks.txt" gives 0.
int RackNumberOf(const std::string& path) {
    std::string stem = std::filesystem::path(path).stem().string();
    int number = 0;
    if (stem.rfind("rack", 0) != 0 || !ParseInt(stem.substr(4), number) || number < 1) return 0;
    return number;
}

// The caller's col and row are the loop counters, so they name the cell found on true and have run
// past the grid on false.
bool HoldsFinalGoal(const Rack& rack, const Catalogue& catalogue, int& col, int& row) {
    for (row = 0; row < RackRows; ++row)
        for (col = 0; col < RackColumns; ++col) {
            int v = rack.At(col, row);
            // Skips numbers that have no entry in the catalogue before indexing it.
            if (v < 0 || v >= GroundBlocks) continue;
            const auto& ground = catalogue.blocks[v].ground;
            if (std::find(ground.begin(), ground.end(), FinalGoalCode) != ground.end()) return true;
        }
    return false;
}

}  // namespace

RackLegend ReadRackLegend(const std::string& path) {
    SourceFile file = ReadSourceFile(path);
    RackLegend legend;
    legend.blockOf.fill(-1);
    for (const SourceLine& line : file.lines) {
        if (IsBlankOrComment(line.text)) continue;
        AddLegendEntry(legend, path, line, SplitWords(line.text), 0, false);
    }
    return legend;
}

Rack ReadRack(const std::string& path, const RackLegend& shared) {
    SourceFile file = ReadSourceFile(path);
    Rack rack;
    rack.path = path;
    // The number comes from the file name alone; nothing inside the source can set it.
    rack.number = RackNumberOf(path);
    if (rack.number == 0) Fail(path, 0, "a rack source is named rackN.txt, N from 1");
    RackLegend legend = shared;
    // Holds just this rack's entries, to catch a character given twice in the same source. The
    // merged legend cannot show that, since replacing a shared entry is allowed there.
    RackLegend own;
    own.blockOf.fill(-1);
    bool inGrid = false;
    int row = 0;
    for (const SourceLine& line : file.lines) {
        if (IsBlankOrComment(line.text)) continue;
        std::vector<std::string> words = SplitWords(line.text);
        if (!inGrid) {
            if (words[0] == "title") {
                rack.title = line.text.substr(line.text.find("title") + 5);
                rack.title.erase(0, rack.title.find_first_not_of(" \t"));
            } else if (words[0] == "legend") {
                // Both calls are needed: the first rejects duplicates within the rack, the second
                // makes the entry effective for the grid.
                AddLegendEntry(own, path, line, words, 1, false);
                AddLegendEntry(legend, path, line, words, 1, true);
            } else if (words[0] == "idea") {
                rack.ideas.push_back(ParseIdea(path, line));
            } else if (words[0] == "grid" && words.size() == 1) {
                // There is no way back from here: every later line that is not blank or a comment
                // is read as a grid row, so legend lines must come before "grid".
                inGrid = true;
            } else {
                Fail(path, line.number, "expected \"title\", \"legend\", \"idea\" or \"grid\"");
            }
            continue;
        }
        const std::string& text = line.text;
        size_t open = text.find('|');
        // The size test rejects a lone |, which would otherwise serve as both the left and the
        // right frame.
        if (open == std::string::npos || text.back() != '|' || text.size() - open < 2 ||
            text.find_first_not_of(" \t") != open)
            Fail(path, line.number, "a grid row is framed by | on both sides");
        // A further | among the cells gets through here but fails below, since no legend entry can
        // use that character.
        std::string cells = text.substr(open + 1, text.size() - open - 2);
        if (static_cast<int>(cells.size()) != SourceColumns)
            Fail(
                path, line.number,
                "a grid row holds 43 cells (columns 1 to 43), not " + std::to_string(cells.size()));
        // Incremented before use, so the first line fills row 1 and row 0 stays border. A source
        // with fewer than 25 rows leaves the others as block 0.
        if (++row > SourceRows)
            Fail(path, line.number,
                 "a rack has at most 25 rows: the 26th lies under the status line");
        rack.lineOfRow[row] = line.number;
        for (int col = 1; col <= SourceColumns; ++col) {
            unsigned char c = static_cast<unsigned char>(cells[col - 1]);
            // Bytes from 128 up lie outside the table and become -1, the same as a character
            // without a meaning.
            int block = c == ' ' ? 0 : c < 128 ? legend.blockOf[c] : -1;
            if (block < 0)
                Fail(path, line.number,
                     std::string("unknown legend character '") + cells[col - 1] + "' in column " +
                         std::to_string(col));
            // Column 1 of row 1 goes to index 1 + 45 * 1 = 46.
            rack.grid[static_cast<size_t>(col + RackColumns * row)] = static_cast<int16_t>(block);
        }
    }
    if (!inGrid) Fail(path, 0, "the rack has no \"grid\"");
    return rack;
}

Bytes RackFileBytes(const Rack& rack) {
    return platform::MemoryImageBytes(PackRackData(rack.grid));
}

// As in HoldsFinalGoal, col and row are the loop counters and name a cell only when the result is
// true.
bool FindStartBlock(const Rack& rack, int& col, int& row) {
    for (row = 1; row <= SourceRows; ++row)
        for (col = 1; col <= SourceColumns; ++col) {
            int v = rack.At(col, row);
            if (v >= 1 && v <= 43 && v != 13 && v != 14) return true;
        }
    return false;
}

std::vector<std::string> RackSources(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::pair<int, std::string>> found;
    std::error_code error;
    // If the folder cannot be opened, error is set and the loop has nothing to visit; the test
    // after the loop reports it.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && entry.path().extension() == ".txt" &&
            name.rfind("rack", 0) == 0) {
            int number = RackNumberOf(name);
            // A .txt file that begins with "rack" but has no valid number is a fault rather than
            // being passed over; other names are ignored.
            if (number == 0) Fail(entry.path().string(), 0, "a rack source is named rackN.txt");
            found.push_back({number, entry.path().string()});
        }
    }
    if (error) Fail(folder, 0, "cannot read the folder: " + error.message());
    // Pairs compare by number first, so rack10.txt follows rack9.txt, which sorting by name would
    // not give.
    std::sort(found.begin(), found.end());
    std::vector<std::string> paths;
    for (const auto& [number, path] : found) paths.push_back(path);
    return paths;
}

void CheckCampaign(const std::vector<Rack>& racks, const Catalogue& catalogue) {
    for (size_t i = 0; i < racks.size(); ++i) {
        const Rack& rack = racks[i];
        // Needs the racks sorted by number: 1, 2, 4 fails at index 2, where 3 is expected.
        if (rack.number != static_cast<int>(i) + 1)
            Fail(rack.path, 0,
                 "racks are numbered from 1 without a gap; rack " + std::to_string(i + 1) +
                     " is missing");
        int col = 0, row = 0;
        if (!FindStartBlock(rack, col, row))
            Fail(rack.path, 0, "the rack has no block on which to begin (1..43, not 13 or 14)");
        bool last = i + 1 == racks.size();
        // Overwrites the start cell in col and row, which is no longer needed; they now locate the
        // goal for the message.
        bool goal = HoldsFinalGoal(rack, catalogue, col, row);
        if (goal && !last)
            Fail(rack.path, rack.lineOfRow[row],
                 "only the last rack may hold the final goal (column " + std::to_string(col) +
                     ", row " + std::to_string(row) + ")");
        if (!goal && last) Fail(rack.path, 0, "the last rack must hold the final goal");
    }
}

}  // namespace assets
