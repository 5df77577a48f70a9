// Indexed-colour PNG files, for screen shots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// pixels: width * height colour numbers; paletteRgb: 3 bytes a colour.
// Written through a temporary file; false when the file cannot be written.
bool WriteIndexedPng(const std::string& fileName, int width, int height, const uint8_t* pixels,
                     const std::vector<uint8_t>& paletteRgb);

}  // namespace platform
