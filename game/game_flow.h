// The game program from start-up to its end: start-up steps, the outer loop
// title -> game -> title, the game and life loops and the tick pacing.
#pragma once

#include <cstdint>

// The pause length from the calibration count: 4 x count, none below 10.
int16_t DelayCountFor(int16_t calibrationCount);
// The block set (whose pictures must be 7 x 7) and the glyph set, into the
// game state; the glyph set last, so its size is the text grid's.
void LoadImageSets();
// Start-up steps 4 to 11: tables, options, graphics, library, image sets.
void StartUpGame();
// One life on the current rack: start, ticks, lost ball or completion.
// Returns false when the rack could not be loaded.
bool PlayLife();
// One game from rack 1 until the balls run out, the goal is reached or a
// rack is missing.
void PlayGame();
void RunGame();
