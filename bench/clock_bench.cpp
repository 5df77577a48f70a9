// Speed of the headless clock's hot paths, as a scripted run meets them: a key
// poll, a clock read and the tick's pause with nothing of the script due, and
// a long `wait` at a screen that waits for a key (reported as how many times
// faster than real time it passes).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/backend.h"
#include "platform/clock/clock.h"
#include "platform/keyboard/keyboard.h"

namespace {

// A run that never ends by itself, with no script: nothing is ever due.
void StartIdle() {
    platform::Options options;
    options.idleLimitSeconds = 1e12;
    platform::StartForTests(options);
}

void BM_KeyPollNothingDue(benchmark::State& state) {
    StartIdle();
    for (auto _ : state) benchmark::DoNotOptimize(platform::InKey());
}
BENCHMARK(BM_KeyPollNothingDue);

void BM_ClockRead(benchmark::State& state) {
    StartIdle();
    for (auto _ : state) benchmark::DoNotOptimize(platform::Timer());
}
BENCHMARK(BM_ClockRead);

// The game's tick pause, 40 ms.
void BM_TickPause(benchmark::State& state) {
    StartIdle();
    for (auto _ : state) platform::Sleep(0.04);
}
BENCHMARK(BM_TickPause);

// A key poll and a tick pause, the platform's share of every tick of a game.
void BM_TickKeyReadAndPause(benchmark::State& state) {
    StartIdle();
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::InKey());
        platform::Sleep(0.04);
    }
}
BENCHMARK(BM_TickKeyReadAndPause);

// `wait 1e9` while the program polls for a key, the run started afresh each
// time: what a script's long wait at a title screen or a prompt costs.
void BM_LongWaitAtAKeyPrompt(benchmark::State& state) {
    const std::filesystem::path script =
        std::filesystem::temp_directory_path() / "tumbix-clock-bench.keys";
    std::ofstream(script) << "wait 1e9\nkey a\n";
    double virtualSeconds = 0;
    double wallSeconds = 0;
    long polls = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        platform::Options options;
        options.keysFile = script.string();
        options.idleLimitSeconds = 1;
        platform::StartForTests(options);
        while (platform::InKey().empty()) ++polls;
        wallSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        virtualSeconds += platform::ElapsedSeconds();
    }
    state.counters["times_real_time"] = virtualSeconds / wallSeconds;
    state.counters["polls"] =
        benchmark::Counter(static_cast<double>(polls), benchmark::Counter::kAvgIterations);
    std::filesystem::remove(script);
}
BENCHMARK(BM_LongWaitAtAKeyPrompt)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
