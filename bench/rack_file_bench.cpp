// Reading a rack file: a normal one, and sparse files of 1 GiB and 8 GiB whose
// length field says 65535. A reader takes only what the grid holds, so the
// huge files must cost what the normal one costs, in time and in memory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/allocation_count.h"
#include "library/files/rack_file.h"
#include "platform/backend.h"

using namespace library;

namespace {

namespace fs = std::filesystem;

// A rack file of `size` bytes in a fresh folder: the header, the whole grid,
// and (for the huge ones) a sparse tail.
std::string MakeRack(uintmax_t size) {
    const fs::path dir =
        fs::temp_directory_path() / ("tumbix-rack-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path path = dir / ("rack" + std::to_string(size) + ".rbl");
    std::string image = {static_cast<char>(0xFD), 0, 0, 0, 0, static_cast<char>(0xFF),
                         static_cast<char>(0xFF)};
    for (int i = 0; i < RackCells; ++i) image += {static_cast<char>(i % 100), 0};
    std::ofstream(path, std::ios::binary) << image;
    if (size > image.size()) fs::resize_file(path, size);
    return path.string();
}

void ReadRack(benchmark::State& state, uintmax_t size) {
    platform::StartForTests();
    const std::string path = MakeRack(size);
    std::array<int16_t, RackCells> grid{};
    const int64_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        const RackFileRead read = LoadRackFile(path, grid);
        if (!read.message.empty()) state.SkipWithError(read.message.c_str());
        benchmark::DoNotOptimize(grid.data());
    }
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(AllocationCount() - allocationsBefore),
                           benchmark::Counter::kAvgIterations);
    fs::remove_all(fs::path(path).parent_path());
}

BENCHMARK_CAPTURE(ReadRack, whole_grid, 0);
BENCHMARK_CAPTURE(ReadRack, sparse_1_GiB, uintmax_t{1} << 30);
BENCHMARK_CAPTURE(ReadRack, sparse_8_GiB, uintmax_t{8} << 30);

}  // namespace

BENCHMARK_MAIN();
