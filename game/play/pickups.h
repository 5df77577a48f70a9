// The pickup with its four rewards, and spending the two stocks to turn the
// pad pair at the ball into another block pair.
#pragma once

#include <cstdint>

namespace game {

// Block numbers the game itself names.
constexpr int16_t BlockPadRight = 1;
constexpr int16_t BlockPadLeft = 11;
constexpr int16_t BlockPickupLeft = 34;
constexpr int16_t BlockPickupRight = 35;

enum class Stock { A, B };

// The entry effect of ground code 10.
void Pickup();
// The reward of a random draw 1..4.
void HandOutReward(int16_t draw);

bool IsPadPair(int col, int row);
// The pad pair at or next to block (col, row): true with its left cell, or
// false when there is none.
bool FindPadPair(int col, int row, int& left, int& pairRow);
void SpendStock(Stock stock);

}  // namespace game
