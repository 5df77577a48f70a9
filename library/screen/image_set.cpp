#include <bit>
#include <cstdint>

#include "library/files/memory_image.h"
#include "library/files/text_routines.h"
#include "library/screen/display.h"
#include "library/settings/settings.h"

namespace library {

namespace {

// The extension's characters up to the first zero: before any mode is set it
// holds three zero characters, and the name then has no extension.
std::string ExtensionText(const std::string& extension) {
    return extension.substr(0, extension.find('\0'));
}

int16_t WordAt(std::span<const int16_t> words, size_t index) {
    return index < words.size() ? words[index] : int16_t{0};
}

}  // namespace

void LoadImageSet(const std::string& name, std::span<int16_t> imageSet, int16_t& skipSize,
                  int16_t& numBlocks, int16_t& xSize, int16_t& ySize) {
    const std::string fileName =
        ContainsText(name, ".") ? name : name + "." + ExtensionText(Display().ModeExtension);

    // The words are read straight into the caller's array; a file longer
    // than the array is cut to its size.
    std::span<uint8_t> bytes(reinterpret_cast<uint8_t*>(imageSet.data()), imageSet.size_bytes());
    const size_t copied = LoadMemoryImage(fileName, bytes);
    if constexpr (std::endian::native == std::endian::big) {
        for (size_t k = 0; k < copied / 2; ++k) {
            const auto word = static_cast<uint16_t>(imageSet[k]);
            imageSet[k] = static_cast<int16_t>(static_cast<uint16_t>((word >> 8) | (word << 8)));
        }
    }

    LibrarySettingsRecord& s = LibrarySettings();
    s.SKIPSIZE = WordAt(imageSet, 0);
    s.NUMBLOCKS = WordAt(imageSet, 1);
    s.XSIZE = WordAt(imageSet, 4);
    s.YSIZE = WordAt(imageSet, 5);
    // Sizes outside 1..49 are not picture sizes; the grid then keeps its size.
    if (s.XSIZE > 0 && s.XSIZE < 50 && s.YSIZE > 0 && s.YSIZE < 50) {
        s.CellsAcross = static_cast<int16_t>(Display().ScreenMaxX / s.XSIZE);
        s.CellsDown = static_cast<int16_t>(Display().ScreenMaxY / s.YSIZE);
    }

    skipSize = s.SKIPSIZE;
    numBlocks = s.NUMBLOCKS;
    xSize = s.XSIZE;
    ySize = s.YSIZE;
}

}  // namespace library
