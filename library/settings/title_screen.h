// The title screen with the high-score table, where a finished game's score
// can enter the table.
#pragma once

#include <cstdint>
#include <span>

#include "library/settings/library_start.h"

// Where a score goes in the table: 1..4, or 5 when it does not enter.
int ScorePlace(const HighScoreTable& table, int32_t score);

void TitleScreen(int32_t& score, int16_t frameCharacter, std::span<const int16_t> imageSet);
