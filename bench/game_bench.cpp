// Speed of the game's hot paths: a tick inside one pixel, a tick that enters
// a new pixel, drawing a whole rack, and a long scripted game played headless
// (reported as how many times faster than real time it runs).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/allocation_count.h"
#include "game/flow/game_flow.h"
#include "game/output/ball_drawing.h"
#include "game/play/physics.h"
#include "game/rules/ball_position.h"
#include "game/rules/game_assets.h"
#include "game/rules/rack_grid.h"
#include "game/state/game_state.h"
#include "library/screen/display.h"
#include "platform/backend.h"
#include "platform/files/files.h"
#include "platform/program/program.h"

using namespace game;
using namespace library;

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> WordBytes(const std::vector<int16_t>& words) {
    std::vector<uint8_t> bytes;
    for (int16_t w : words) {
        bytes.push_back(static_cast<uint8_t>(w & 255));
        bytes.push_back(static_cast<uint8_t>((static_cast<uint16_t>(w) >> 8) & 255));
    }
    return bytes;
}

// An image set in the 256-colour layout, picture n painted in colour n.
std::vector<uint8_t> ImageSet(int count, int size) {
    const int slot = 2 + (size * size + 1) / 2;
    std::vector<int16_t> words(static_cast<size_t>(slot * (count + 1)), 0);
    words[0] = static_cast<int16_t>(slot);
    words[1] = static_cast<int16_t>(count);
    words[4] = words[5] = static_cast<int16_t>(size);
    for (int n = 1; n <= count; ++n) {
        const size_t base = static_cast<size_t>(n * slot);
        words[base] = static_cast<int16_t>(8 * size);
        words[base + 1] = static_cast<int16_t>(size);
        const int colour = n == 14 ? 0 : n;
        for (int i = 0; i < (size * size + 1) / 2; ++i)
            words[base + 2 + static_cast<size_t>(i)] = static_cast<int16_t>(colour | (colour << 8));
    }
    return WordBytes(words);
}

// A folder with everything the game reads; rack 1 is floor in every cell,
// so the ball can roll anywhere on it without falling.
std::string LayOutWorld() {
    static const std::string dir = [] {
        const fs::path path = fs::temp_directory_path() / "tumbix-game-bench";
        fs::create_directories(path);
        fs::current_path(path);
        platform::StartForTests();
        platform::WriteMemoryImage("TUMBIX.VGA", ImageSet(143, 7));
        platform::WriteMemoryImage("TUMBIXH.VGA", ImageSet(127, 8));
        std::vector<uint8_t> palette(1024, 0);
        platform::WriteMemoryImage("00000001.rgb", palette);
        std::vector<int16_t> ground(7154, 0);
        for (int p = 0; p < 49; ++p) {
            ground[static_cast<size_t>(2 + 146 * p)] = 1;
            ground[static_cast<size_t>(50 + 146 * p)] = 1;
        }
        platform::WriteMemoryImage("ground.dat", WordBytes(ground));
        std::vector<int16_t> rack(1259, 0);
        // Floor everywhere, the first start block in the middle (50 is never one).
        for (size_t cell = 0; cell < rack.size(); ++cell) rack[cell] = cell < 22 + 45 * 14 ? 50 : 2;
        platform::WriteMemoryImage("rack1.rbl", WordBytes(rack));
        platform::WriteTextFile("TUMBIX.CFG", {"VGA NONE"});
        platform::WriteTextFile(
            "TUMBIX.HSC", {"AAA", "900000", "BBB", "800000", "CCC", "700000", "DDD", "600000"});
        platform::WriteTextFile("TUMBIX.INS", {"HELP"});
        return path.string();
    }();
    fs::current_path(dir);
    return dir;
}

// The game ready to tick in-process: VGA, sets loaded, the rack drawn.
void StartGameInProcess() {
    LayOutWorld();
    platform::Options options;
    options.idleLimitSeconds = 1e12;
    platform::StartForTests(options);
    ResetGameState();
    ResetDisplay();
    LoadGameAssets(5);
    LoadRack(1);
    auto& g = GameState();
    g.TimeLeft = 311.0f;
    g.x = 100.5f;
    g.y = 100.5f;
    g.LastIX = 100;
    g.LastIY = 100;
    g.GroundCode = 1;
    g.Alive = 1;
    g.DelayCount = 0;
    DrawBall();
}

void BM_TickWithoutPixelEntry(benchmark::State& state) {
    StartGameInProcess();
    auto& g = GameState();
    g.vx = g.vy = 0.0f;
    const int64_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        Tick();
        benchmark::DoNotOptimize(g.x);
    }
    state.counters["allocations"] = static_cast<double>(AllocationCount() - allocationsBefore);
}
BENCHMARK(BM_TickWithoutPixelEntry);

// The tick's own work, without the platform's key read.
void BM_TickWithoutPixelEntryAfterKeyRead(benchmark::State& state) {
    StartGameInProcess();
    auto& g = GameState();
    g.vx = g.vy = 0.0f;
    const std::string noKey;
    for (auto _ : state) {
        TickAfterKeyRead(noKey);
        benchmark::DoNotOptimize(g.x);
    }
}
BENCHMARK(BM_TickWithoutPixelEntryAfterKeyRead);

void BM_MoveBallOnly(benchmark::State& state) {
    StartGameInProcess();
    auto& g = GameState();
    g.GroundCode = 2;
    for (auto _ : state) {
        g.x = 100.5f;
        MoveBall();
        benchmark::DoNotOptimize(g.vx);
    }
}
BENCHMARK(BM_MoveBallOnly);

void BM_TickWithPixelEntry(benchmark::State& state) {
    StartGameInProcess();
    auto& g = GameState();
    float push = 1.0f;
    const int64_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        g.vx = push;  // back and forth: every tick enters a new pixel
        push = -push;
        Tick();
        benchmark::DoNotOptimize(g.GroundCode);
    }
    state.counters["allocations"] = static_cast<double>(AllocationCount() - allocationsBefore);
}
BENCHMARK(BM_TickWithPixelEntry);

void BM_DrawRack(benchmark::State& state) {
    StartGameInProcess();
    for (auto _ : state) DrawRack();
}
BENCHMARK(BM_DrawRack);

// Ten minutes of play on a floor that covers the whole grid: a push every two
// seconds rolls the ball right and back, and balls run out of time. Enter and
// Space do nothing in play; after the last ball they close the box and start
// the next game from the title screen.
std::string LongGameScript() {
    std::string script = "key Enter Space Space\nwait 3\n";
    const char* pushes[] = {"Right", "Left", "Left", "Right"};
    for (int i = 0; i < 300; ++i)
        script += "key " + std::string(pushes[i % 4]) + " Enter Space Space\nwait 2\n";
    return script;
}

// Timed from the start of the run, as a program's run starts: the platform's
// records set up, the script read, the program's own file checked against
// its stamp (this benchmark is stamped as the programs are), the game loaded.
void BM_ScriptedGame(benchmark::State& state) {
    const std::string dir = LayOutWorld();
    platform::WriteTextFile("long.keys", {LongGameScript()});
    double virtualSeconds = 0;
    double wallSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        platform::Options options;
        options.headless = true;
        options.keysFile = dir + "/long.keys";
        platform::StartForTests(options);
        ResetGameState();
        ResetDisplay();
        try {
            RunGame();
        } catch (const platform::ProgramExit&) {
        }
        wallSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        virtualSeconds += platform::ElapsedSeconds();
    }
    state.counters["times_real_time"] = virtualSeconds / wallSeconds;
    state.counters["virtual_s"] =
        benchmark::Counter(virtualSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ScriptedGame)->Unit(benchmark::kMillisecond);

// The start-up self-check alone: reading this (stamped) program's file and
// checking its checksum, once per start of every run.
void BM_StartUpSelfCheck(benchmark::State& state) {
    for (auto _ : state) platform::CheckProgramIntegrity();
}
BENCHMARK(BM_StartUpSelfCheck)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
