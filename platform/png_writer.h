// Indexed-colour PNG files, and the writing of any screen-shot file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// pixels: width * height colour numbers; paletteRgb: 3 bytes a colour.
// Written through a temporary file; false when the file cannot be written.
bool WriteIndexedPng(const std::string& fileName, int width, int height, const uint8_t* pixels,
                     const std::vector<uint8_t>& paletteRgb);

// Writes a shot through a temporary file beside it, so that whoever reads it
// never finds half of one; false when the file cannot be written.
bool WriteShotFile(const std::string& fileName, std::string_view bytes);

}  // namespace platform
