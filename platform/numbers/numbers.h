// Numbers as the programs write them, and the names the programs compare
// and write: texts without regard to case, keys as input scripts name them.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// A whole number as text with its sign place: " 5", "-5" (no trailing blank).
std::string NumberText(long value);
// A single-precision real as the platform writes it: " 2.1", "-.5", " 100"
// (no zero before the point, none after a whole number).
std::string RealText(float value);
// Nearest whole number, a half going to the even neighbour.
long RoundHalfEven(double value);

// Whether two texts are equal when a capital letter A-Z and its small letter
// count as one: the one comparison without regard to case (file names, key
// names, region names, file extensions).
bool SameIgnoringCase(std::string_view a, std::string_view b);

// A key as input scripts name it ("Up", "Space", "Ctrl+A", "a"); "-" for no key.
std::string KeyName(const std::string& key);

}  // namespace platform
