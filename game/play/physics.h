// One tick of the ball: key, acceleration, movement, the time, and the ground
// lookup with its entry effect when the ball enters a new pixel.
#pragma once

#include <cstdint>
#include <string>

namespace game {

constexpr float SpeedLimit = 2.0f;

// v held within -2 .. 2.
float LimitSpeed(float v);
// floor(v * 10 + e) / 10 with e one step below the single nearest to 0.05.
float SnapToTenth(float v);

// Steps 2 to 4 of the tick: acceleration of the current ground code, the
// speed limit and the move. No screen is needed.
void MoveBall();
// Step 5: the time runs down and the bar loses its pixel.
void CountDownTime();
// True when the ball's integer position differs from the last drawn one.
bool EnteredNewPixel();
// Step 6: redraw, rolling tick, lookup, checkpoint and entry effect.
void EnterPixel();
void ApplyEntryEffect();
void Bumper();
// The bumper after its draw: 1 scatters the ball at random, 2 reflects it at
// twice the speed; both snapped to tenths and left unlimited.
void BounceOffBumper(int16_t draw);

// One whole tick: key, move, time, pixel entry, time-out test, trace, pause.
void Tick();
// The same after its key read ("" for none).
void TickAfterKeyRead(const std::string& key);

}  // namespace game
