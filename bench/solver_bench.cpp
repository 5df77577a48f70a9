// Speed of the rack solver: how many game ticks a whole search simulates per
// second of one core, on shipped racks of the play folder, from the rack's
// start to its solution (each tick tried costs a restore of a state and the
// tick itself; the distance map is built once a search).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "solver/beam_search.h"
#include "solver/solver_world.h"

namespace {

void BM_SolverSearch(benchmark::State& state) {
    solver::StartWorld(TUMBIX_PLAY_DIR, 1);
    const auto rack = static_cast<int16_t>(state.range(0));
    solver::SearchOptions options;
    options.showProgress = false;
    uint64_t ticks = 0;
    for (auto _ : state) {
        if (!solver::BeginRack(rack).empty()) {
            state.SkipWithError("the rack cannot be loaded");
            return;
        }
        const solver::Plan plan = solver::SearchRack(options);
        ticks += plan.ticksSimulated;
        benchmark::DoNotOptimize(plan.solved);
    }
    state.counters["ticks_per_second"] =
        benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}
// Steep slopes; gems (pickups change the grid); conveyors.
BENCHMARK(BM_SolverSearch)->Arg(8)->Arg(24)->Arg(33)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
