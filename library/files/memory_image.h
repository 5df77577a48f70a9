// Reading a memory-image file for the loaders that cannot go on without it
// (a missing, damaged or short file ends the program), and its data as words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/files/files.h"

namespace library {

// The DOS-style message of a read's outcome ("" when it succeeded), the same
// for every memory-image file of both programs.
std::string ImageFault(platform::ImageStatus status);

// Reads the file's data into `destination`, never more than it holds, and
// returns the number of bytes stored.
size_t LoadMemoryImage(const std::string& fileName, std::span<uint8_t> destination);

// The data's little-endian 16-bit words, as many as both sides hold.
void UnpackWords(std::span<const uint8_t> bytes, std::span<int16_t> words);
// The words as memory-image data: each little-endian, low byte first.
std::vector<uint8_t> PackWords(std::span<const int16_t> words);

}  // namespace library
