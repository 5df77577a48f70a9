// The built-in 8 x 8 text font (our own drawing) and the code page used to
// show characters 128..255 in text shots.
#pragma once

#include <cstdint>

namespace platform {

// Eight rows of the character's picture, top row first, leftmost pixel in the
// most significant bit. Every code 0..255 has a picture (blank where unused).
const uint8_t* FontGlyph(unsigned char code);

// The character as UTF-8 for a `.txt` shot (code page 437; control codes
// below 32 as their 437 pictures, 0 and 32 as a blank).
const char* CharacterUtf8(unsigned char code);

}  // namespace platform
