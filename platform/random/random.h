// Seeded random numbers, the same sequence for the same seed.
#pragma once

namespace platform {

void Randomize(double seed);  // --seed N replaces the seed by N
float Rnd();                  // uniform in [0, 1)

}  // namespace platform
