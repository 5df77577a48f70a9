// Drawing the pictures of an image set by pixel or by cell of the picture
// grid, and writing texts as rows of character pictures.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace library {

void DrawImageAt(int16_t picture, int16_t x, int16_t y, std::span<const int16_t> imageSet);
void DrawImageInCell(int16_t picture, int16_t col, int16_t row, std::span<const int16_t> imageSet);
void DrawCellText(const std::string& text, int16_t col, int16_t row,
                  std::span<const int16_t> imageSet);
void DrawImageText(const std::string& text, int16_t x, int16_t y,
                   std::span<const int16_t> imageSet);

}  // namespace library
