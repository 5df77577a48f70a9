// Putting 7 x 7 block pictures in each stored layout, and moving the ball (a
// picture drawn through its mask over a saved background): the game draws its
// playfield and ball this way, so a put must cost well under 100 ns.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/allocation_count.h"
#include "platform/backend.h"
#include "platform/screen/screen.h"

namespace {

// A 7 x 7 picture in the layout of `mode`, taken from the screen itself.
std::vector<int16_t> BlockPicture(int mode) {
    platform::SetScreenMode(mode);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) platform::SetPixel(x, y, x * 3 + y * 5 + 1);
    std::vector<int16_t> picture(64, 0);
    platform::SaveRect(0, 0, 6, 6, picture);
    return picture;
}

void PutBlocks(benchmark::State& state, int mode, platform::PutAction action) {
    platform::StartForTests();
    std::vector<int16_t> picture = BlockPicture(mode);
    std::span<const int16_t> span(picture);
    int x = 0, y = 0;
    const int64_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        platform::PutPicture(x, y, span, action);
        x += 7;
        if (x > 300) {
            x = 0;
            y = y >= 182 ? 0 : y + 7;
        }
    }
    state.counters["allocations"] = static_cast<double>(AllocationCount() - allocationsBefore);
    state.SetItemsProcessed(state.iterations());
}

void PackedTwoBit(benchmark::State& s) {
    PutBlocks(s, 1, platform::PutAction::Pset);
}
void PlanarFourBit(benchmark::State& s) {
    PutBlocks(s, 7, platform::PutAction::Pset);
}
void PackedEightBit(benchmark::State& s) {
    PutBlocks(s, 5, platform::PutAction::Pset);
}
void PackedEightBitXor(benchmark::State& s) {
    PutBlocks(s, 5, platform::PutAction::Xor);
}
void PlanarFourBitAnd(benchmark::State& s) {
    PutBlocks(s, 7, platform::PutAction::And);
}

// The ball's move as the game makes it at every pixel it enters: the
// background put back, the new one saved, the ball drawn through its mask.
void MoveBall(benchmark::State& state, int mode) {
    platform::StartForTests();
    const std::vector<int16_t> mask = BlockPicture(mode);
    const std::vector<int16_t> ball = BlockPicture(mode);
    std::vector<int16_t> background(201, 0);
    int x = 100;
    bool drawn = false;
    const int64_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        const int to = x == 100 ? 101 : 100;  // one pixel on and back
        benchmark::DoNotOptimize(
            platform::MoveMaskedPicture(drawn, x, 80, background, to, 80, 7, 7, mask, ball));
        drawn = true;
        x = to;
    }
    state.counters["allocations"] = static_cast<double>(AllocationCount() - allocationsBefore);
    state.SetItemsProcessed(state.iterations());
}

void BallMoveEightBit(benchmark::State& s) {
    MoveBall(s, 5);
}
void BallMovePlanarFourBit(benchmark::State& s) {
    MoveBall(s, 7);
}
void BallMovePackedTwoBit(benchmark::State& s) {
    MoveBall(s, 1);
}

BENCHMARK(PackedTwoBit);
BENCHMARK(PlanarFourBit);
BENCHMARK(PackedEightBit);
BENCHMARK(PackedEightBitXor);
BENCHMARK(PlanarFourBitAnd);
BENCHMARK(BallMoveEightBit);
BENCHMARK(BallMovePlanarFourBit);
BENCHMARK(BallMovePackedTwoBit);

}  // namespace

BENCHMARK_MAIN();
