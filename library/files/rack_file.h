// The rack file, the one home of its facts for the game, the editor and the
// asset compiler: the grid's shape, the file's length field and size, the
// names of rack n, and reading and writing a grid with one message per fault.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/files/files.h"

namespace library {

constexpr int RackColumns = 45;
constexpr int RackRows = 28;
constexpr int RackCells = RackColumns * RackRows;  // cell (col, row) at col + 45 * row
// The most a rack file gives: the whole grid. Data beyond it are not read.
constexpr size_t RackGridBytes = 2 * RackCells;
// A written rack holds every cell but the very last one.
constexpr int SavedRackCells = RackCells - 1;
constexpr uint16_t SavedRackLength = 2 * SavedRackCells;  // the length field written
constexpr size_t RackFileSize = 7 + SavedRackLength;      // after the 7-byte header

using RackCellsView = std::span<int16_t, RackCells>;
using ConstRackCellsView = std::span<const int16_t, RackCells>;

std::string RackNumberText(int32_t rack);  // the number without blanks: "7", "-2"
// "rack" + n + ".rbl", the name the game asks for: rack 7 is rack7.rbl.
std::string RackFileName(int32_t rack);
// "RACK" + n + ".rbl", the name the editor writes. The platform matches names
// without regard to case, so both name the same file.
std::string RackWriteName(int32_t rack);

// The message a user sees for a fault of a rack file: "Disk full: RACK3.rbl".
std::string RackFileMessage(const std::string& dosMessage, const std::string& name);

// The data a rack file stores for the grid: its first 1259 cells as
// little-endian 16-bit words, 2518 bytes.
std::vector<uint8_t> PackRackData(ConstRackCellsView grid);
// Puts the cells that `data` covers into the grid, from cell (0, 0) on; an odd
// last byte replaces the low byte of its cell. Other cells keep their values.
void UnpackRackData(std::span<const uint8_t> data, RackCellsView grid);

struct RackFileRead {
    platform::ImageStatus status = platform::ImageStatus::NotFound;
    std::string message;  // "" when read, else "Input past end of file: rack7.rbl"
};
// Reads the rack file over the grid: the cells it stores replace the grid's
// and the others keep their values. Bytes 0 to 4 of the header are not looked
// at; a length field beyond the grid takes the whole grid. On any fault (the
// message names it) the grid is left as it was.
RackFileRead LoadRackFile(const std::string& name, RackCellsView grid);

// Writes the grid as a rack file with the length field 2518, replacing the
// old file only once the new one is whole. "" or the message of the failure.
std::string SaveRackFile(const std::string& name, ConstRackCellsView grid);
// The same file under a name nothing holds yet; "File already exists: NAME"
// when anything has the name.
std::string SaveNewRackFile(const std::string& name, ConstRackCellsView grid);

}  // namespace library
