// Completing a rack: the completion run, the box with the rack and time
// bonus, the points, and the advance to the next rack.
#pragma once

#include <cstdint>
#include <string>

namespace game {

// "Rack 3 COMPLETED|RACK BONUS: 6|TIME BONUS: 601", before the bars become blanks.
std::string CompletionText(int32_t rackNumber, float timeLeft);
// round(2 x (rack number + time left)), a half going to the even neighbour.
int32_t CompletionPoints(int32_t rackNumber, float timeLeft);
void CompleteRack();

}  // namespace game
