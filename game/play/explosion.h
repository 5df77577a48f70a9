// The lost-ball sequence: the lost-ball picture, then 20 particles that fly
// for ten steps and leave every pixel as they found it.
#pragma once

#include <cstdint>

namespace game {

constexpr int ExplosionSteps = 10;

// Particle colours are 1..n for the current graphics mode.
int16_t ParticleColourCount(int16_t graphicsMode);
void LostBallSequence();

}  // namespace game
