// Seeded uniform random numbers, the same sequence for the same seed.
#include "platform/random/random.h"

#include <cstring>

#include "platform/core_state.h"

namespace platform {

namespace {

uint64_t Mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

}  // namespace

void Randomize(double seed) {
    const Options& options = RunState().options;
    if (options.haveSeed) seed = options.seed;
    if (seed == 0) seed = 0;  // -0 and 0 seed alike
    uint64_t bits = 0;
    std::memcpy(&bits, &seed, sizeof bits);
    RandomState().state = Mix(bits + 0x9e3779b97f4a7c15ull);
}

float Rnd() {
    uint64_t& s = RandomState().state;
    s += 0x9e3779b97f4a7c15ull;
    // 24 bits fill a float's mantissa exactly, so the result is never 1.
    return static_cast<float>(Mix(s) >> 40) * (1.0f / 16777216.0f);
}

}  // namespace platform
