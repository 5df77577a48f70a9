// The display record and the routines that switch display modes, load image
// sets and load the 256-colour palette. Chief header of the screen library.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace library {

struct DisplayRecord {
    int16_t GraphicsMode = 0;
    int16_t ScreenMaxX = 0;
    int16_t ScreenMaxY = 0;
    int16_t MaxColour = 0;
    std::string ModeExtension = std::string(3, '\0');
    int16_t TextRowHeight = 0;
    int16_t TextColumns = 0;  // 0: no mode has been set yet
    int16_t BevelWidth = 0;
};

DisplayRecord& Display();
void ResetDisplay();  // for tests

// Sizes of the image arrays the programs keep.
constexpr size_t BlockSetWords = 10001;
constexpr size_t GlyphSetWords = 9001;
using ImageArray = std::vector<int16_t>;

void SetGraphicsValues(int16_t mode, int16_t& screenMaxX, int16_t& screenMaxY, int16_t& maxColour,
                       std::string& extension);
void LoadImageSet(const std::string& name, std::span<int16_t> imageSet, int16_t& skipSize,
                  int16_t& numBlocks, int16_t& xSize, int16_t& ySize);
void LoadPalette(const std::string& fileName);

}  // namespace library
