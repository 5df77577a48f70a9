// The title screen with the high-score table, where a finished game's score
// can enter the table.
#pragma once

#include <cstdint>
#include <span>

#include "library/settings/high_score_file.h"
#include "library/settings/library_start.h"

namespace library {

void TitleScreen(int32_t& score, int16_t frameCharacter, std::span<const int16_t> imageSet);

}  // namespace library
