/*
 * Names rack files and moves a grid between memory and disk. Saving packs the grid into bytes and
 * hands them to the platform, which replaces or creates the file; loading reads into a local
 * buffer and unpacks it over the grid only after an Ok status. Faults come back as text from
 * RackFileMessage instead of ending the program.
 */
#include "library/files/rack_file.h"

#include <algorithm>
#include <array>

#include "library/files/memory_image.h"
#include "library/files/text_routines.h"
#include "platform/files/files.h"
#include "platform/numbers/numbers.h"

namespace library {

std::string RackNumberText(int32_t rack) {
    return TrimBlanks(platform::NumberText(rack));
}

std::string RackFileName(int32_t rack) {
    return "rack" + RackNumberText(rack) + ".rbl";
}

std::string RackWriteName(int32_t rack) {
    return "RACK" + RackNumberText(rack) + ".rbl";
}

std::string RackFileMessage(const std::string& dosMessage, const std::string& name) {
    // The spelling on disk: the file the command used, not the one asked for.
    return dosMessage + ": " + platform::ResolveFileName(name);
}

std::vector<uint8_t> PackRackData(ConstRackCellsView grid) {
    // Cell (44, 27) is left out, so loading a saved rack leaves that cell as the grid had it.
    return PackWords(grid.first(static_cast<size_t>(SavedRackCells)));
}

void UnpackRackData(std::span<const uint8_t> data, RackCellsView grid) {
    const size_t bytes = std::min(data.size(), RackGridBytes);
    for (size_t i = 0; i + 1 < bytes; i += 2)
        grid[i / 2] = static_cast<int16_t>(static_cast<uint16_t>(data[i] | data[i + 1] << 8));
    // With 5 bytes the loop fills cells 0 and 1, and byte 4 becomes the low half of cell 2.
    if (bytes % 2 == 1) {
        // The file ends inside a cell: only its first byte arrived.
        int16_t& cell = grid[bytes / 2];
        cell = static_cast<int16_t>((static_cast<uint16_t>(cell) & 0xFF00) | data[bytes - 1]);
    }
}

RackFileRead LoadRackFile(const std::string& name, RackCellsView grid) {
    // A buffer of its own keeps a read that fails partway from touching the grid.
    std::array<uint8_t, RackGridBytes> data{};
    const platform::ImageRead read = platform::ReadMemoryImage(name, data, false);
    RackFileRead result;
    result.status = read.status;
    if (read.status != platform::ImageStatus::Ok) {
        result.message = RackFileMessage(ImageFault(read.status), name);
        return result;
    }
    // Just the copied bytes are passed on; the zeros behind them would overwrite cells a short
    // rack does not store.
    UnpackRackData(std::span<const uint8_t>(data.data(), read.copied), grid);
    return result;
}

std::string SaveRackFile(const std::string& name, ConstRackCellsView grid) {
    const std::vector<uint8_t> data = PackRackData(grid);
    const std::string failure = platform::WriteMemoryImage(name, data);
    return failure.empty() ? "" : RackFileMessage(failure, name);
}

std::string SaveNewRackFile(const std::string& name, ConstRackCellsView grid) {
    const std::vector<uint8_t> data = PackRackData(grid);
    const std::string failure = platform::CreateMemoryImage(name, data);
    return failure.empty() ? "" : RackFileMessage(failure, name);
}

}  // namespace library
