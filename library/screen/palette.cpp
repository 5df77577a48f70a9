#include <array>
#include <cstdint>

#include "library/files/memory_image.h"
#include "library/screen/display.h"
#include "platform/program/program.h"
#include "platform/screen/screen.h"
#include "platform/text/text.h"

namespace library {

namespace {
constexpr size_t PaletteEntries = 256;
constexpr uint32_t KeepColour = 0xFFFFFFFFu;  // an entry of -1
}  // namespace

void LoadPalette(const std::string& fileName) {
    platform::LocateText(1, 1);
    platform::PrintText("Just a moment...");

    // Entries the file does not hold are left as they are, like -1 entries.
    std::array<uint8_t, PaletteEntries * 4> table;
    table.fill(0xFF);
    LoadMemoryImage(fileName, table);

    auto entry = [&](size_t i) {
        return uint32_t{table[4 * i]} | uint32_t{table[4 * i + 1]} << 8 |
               uint32_t{table[4 * i + 2]} << 16 | uint32_t{table[4 * i + 3]} << 24;
    };
    // Every entry is checked before any colour changes, so a damaged file
    // leaves the palette as it was.
    for (size_t i = 0; i < PaletteEntries; ++i) {
        if (entry(i) == KeepColour) continue;
        const uint8_t* e = &table[4 * i];
        if (e[0] > 63 || e[1] > 63 || e[2] > 63 || e[3] != 0)
            platform::FatalError("Palette file " + fileName + ": entry " + std::to_string(i) +
                                 " is not a colour (red, green and blue 0 to 63, byte 3 zero)");
    }
    for (size_t i = 0; i < PaletteEntries; ++i) {
        if (entry(i) == KeepColour) continue;
        const uint8_t* e = &table[4 * i];
        platform::SetPaletteEntry(static_cast<int>(i), e[0], e[1], e[2]);
    }
}

}  // namespace library
