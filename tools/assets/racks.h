// Rack sources: a legend of characters for block numbers and a grid of the
// visible playfield, compiled into rack files; and the checks a campaign keeps.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "library/files/rack_file.h"
#include "tools/assets/catalogue.h"
#include "tools/assets/image_files.h"

namespace assets {

struct RackLegend {
    std::array<int, 128> blockOf{};  // -1 where a character means nothing
    std::array<Origin, 128> origins;
};

// Lines "CHAR BLOCK PURPOSE...": block numbers 0..145, one printable character
// each ('#' and '|' are taken by comments and the grid frame).
RackLegend ReadRackLegend(const std::string& path);

// What a rack is about: ground codes, blocks or stock keys. Without a plain
// idea the rack cannot be finished; an "avoid" idea is a danger that the
// route must pass close by.
struct RackIdea {
    bool avoid = false;
    std::vector<int> codes;   // ground codes 0..19
    std::vector<int> blocks;  // block numbers 0..145
    bool stockA = false;      // the springboard keys, Space and Ins
    bool stockB = false;      // the booster keys, x and Del
    std::string label;        // in a few words, for people
    int line = 0;
};

// The cells a rack source gives and the editor can edit: rows 1-25 and columns
// 1-43 (row 26 lies under the status line, the rest is the border).
constexpr int SourceRows = 25;
constexpr int SourceColumns = 43;

struct Rack {
    std::string path;
    int number = 0;  // from the file name rackN.txt
    std::string title;
    std::vector<RackIdea> ideas;
    std::array<int16_t, library::RackCells> grid{};  // col + 45 x row
    std::array<int, library::RackRows> lineOfRow{};  // source line of each grid row
    int16_t At(int col, int row) const {
        return grid[static_cast<size_t>(col + library::RackColumns * row)];
    }
};

// A rack source: optional "title TEXT", optional "legend CHAR BLOCK ..." lines
// that add to or override the shared legend, "idea [avoid] TERMS: label"
// lines (terms "ground N...", "block N...", "stock A|B"), then "grid" and up to 25 rows
// "|" + 43 characters + "|" for rows 1.. of columns 1..43. Other cells are 0.
Rack ReadRack(const std::string& path, const RackLegend& shared);

// The rack file as the editor writes it.
Bytes RackFileBytes(const Rack& rack);

// The block the ball starts on: the first, row by row, with 1 <= v <= 43 and
// v not 13 or 14. False when there is none.
bool FindStartBlock(const Rack& rack, int& col, int& row);

// The rack sources rack1.txt, rack2.txt, ... in the folder, in number order.
std::vector<std::string> RackSources(const std::string& folder);

// Every rack can be started, the numbers run from 1 without a gap, and only the
// last rack holds the final goal (ground code 8).
void CheckCampaign(const std::vector<Rack>& racks, const Catalogue& catalogue);

}  // namespace assets
