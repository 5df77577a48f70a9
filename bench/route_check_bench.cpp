// Speed of the editor's route check (F6) on every shipped rack, as the author
// waits for it: the game's tables and pictures loaded, the searches from the
// narrowest beam on, the line played again and its warnings. Goal: under two
// seconds for every rack and under half a second for the median one, on one
// core.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "editor/flow/rack_files.h"
#include "editor/flow/route_check.h"
#include "editor/state/editor_state.h"
#include "library/screen/display.h"
#include "platform/backend.h"
#include "platform/files/files.h"

namespace {

constexpr int16_t Vga = 5;

int ShippedRackCount() {
    int count = 0;
    while (std::filesystem::exists(std::string(TUMBIX_PLAY_DIR) + "/rack" +
                                   std::to_string(count + 1) + ".rbl"))
        ++count;
    return count;
}

void StartEditorOn(int16_t rack) {
    platform::Options options;
    options.headless = true;
    options.haveSeed = true;
    options.seed = 1;
    options.idleLimitSeconds = 1e15;
    platform::StartForTests(options);
    if (platform::ChangeDirectory(TUMBIX_PLAY_DIR) != 0) std::abort();
    editor::ResetEditorState();
    editor::EditorStateRecord& s = editor::EditorState();
    s.GraphicsMode = Vga;
    int16_t maxX = 0, maxY = 0, maxColour = 0;
    std::string extension;
    library::SetGraphicsValues(Vga, maxX, maxY, maxColour, extension);
    s.CurrentRack = rack;
    editor::ReadRack(rack, s.RackGrid);
}

void BM_RouteCheck(benchmark::State& state) {
    const auto rack = static_cast<int16_t>(state.range(0));
    StartEditorOn(rack);
    bool solved = true;
    for (auto _ : state) {
        const editor::RouteReport report = editor::CheckRoute();
        solved = solved && report.solved;
        benchmark::DoNotOptimize(report.ticks);
    }
    if (!solved) state.SkipWithError("no way found");
}

void EveryShippedRack(benchmark::internal::Benchmark* b) {
    for (int rack = 1; rack <= ShippedRackCount(); ++rack) b->Arg(rack);
}
BENCHMARK(BM_RouteCheck)->Apply(EveryShippedRack)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
