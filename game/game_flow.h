// The game program from start-up to its end: start-up steps, the outer loop
// title -> game -> title, the game and life loops and the tick pacing.
#pragma once

void RunGame();
