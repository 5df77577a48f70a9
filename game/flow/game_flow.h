// The game program from start-up to its end: start-up steps, the outer loop
// title -> game -> title, the game and life loops, and the steps of them that
// join the rules with drawing: a rack loaded and drawn, a life begun.
#pragma once

#include <cstdint>

namespace game {

// Start-up steps 4 to 11: tables, options, graphics, library, image sets.
void StartUpGame();
// Loads rack n and draws it. On a missing or damaged file shows the message
// box naming the file and returns false, holding no rack.
bool LoadRack(int32_t rackNumber);
// The start of a life: the keyboard flushed, the ball placed at the
// checkpoint or on the start block (a rack without one ends the program),
// the time bar, the counters, the start tune; the ball is not yet drawn.
void StartLife();
// StartLife, then the ball alive and drawn at its last drawn position: where
// the ticks of a life begin, in the game and in the solver.
void BeginLife();
// One life on the current rack: start, ticks, lost ball or completion.
// Returns false when the rack could not be loaded.
bool PlayLife();
// One game from rack 1 until the balls run out, the goal is reached or a
// rack is missing.
void PlayGame();
void RunGame();

}  // namespace game
