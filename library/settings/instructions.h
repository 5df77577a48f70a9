// The instructions viewer: pages of the family's ".INS" file drawn with the
// character pictures of an image set.
#pragma once

#include <cstdint>
#include <span>

namespace library {

void ShowInstructions(std::span<const int16_t> imageSet);

}  // namespace library
