// Speed of the campaign's checks, which CI runs over every rack: the searches
// of a rack's idea (a sweep of widths with nothing taken away and the same
// with the idea taken away, to the end of the time bar, since it finds
// nothing) and the hundred perturbed replays of
// a solution that measure its tolerance. Reported as game ticks per second of
// one core and as the time of one check.
#include <benchmark/benchmark.h>

#include <string>

#include "tools/solver/campaign_checks.h"

namespace {

const solver::Campaign& TheCampaign() {
    static const solver::Campaign campaign = solver::ReadCampaign(TUMBIX_DATA_DIR);
    return campaign;
}

// The first needed (not avoided) idea of rack n.
void BM_IdeaCheck(benchmark::State& state) {
    const solver::CampaignRack& rack = TheCampaign().racks[static_cast<size_t>(state.range(0) - 1)];
    const assets::RackIdea* idea = nullptr;
    for (const assets::RackIdea& i : rack.source.ideas)
        if (!i.avoid && idea == nullptr) idea = &i;
    if (idea == nullptr || !rack.solution.valid) {
        state.SkipWithError("the rack has no needed idea or no solution");
        return;
    }
    solver::StartWorld(TUMBIX_PLAY_DIR, rack.solution.seed);
    bool passed = true;
    for (auto _ : state) passed = solver::CheckIdea(rack, *idea).passed && passed;
    if (!passed) state.SkipWithError("the idea's check fails");
}
// A short rack, a long bridge rack, a long spiral.
BENCHMARK(BM_IdeaCheck)->Arg(12)->Arg(29)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_Tolerance(benchmark::State& state) {
    const auto number = static_cast<int16_t>(state.range(0));
    const solver::CampaignRack& rack = TheCampaign().racks[static_cast<size_t>(number - 1)];
    solver::StartWorld(TUMBIX_PLAY_DIR, rack.solution.seed);
    uint64_t ticks = 0;
    for (auto _ : state) {
        const solver::Difficulty d =
            solver::MeasureDifficulty(number, rack.solution.keys, rack.Wanted());
        ticks += static_cast<uint64_t>(d.runs + 1) * rack.solution.keys.size();
        benchmark::DoNotOptimize(d.finished);
    }
    state.counters["ticks_per_second"] =
        benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Tolerance)->Arg(12)->Arg(45)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
