// What reading a text file costs, as the instructions viewer reads it: the
// first page, up to its WAIT line. A file of 1 GiB (a hole, as `truncate`
// makes it) must cost no more than a normal one.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/backend.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

// The benchmark's files, made once in a folder that goes at the end.
struct Files {
    std::string folder;
    Files() {
        std::string pattern = (fs::temp_directory_path() / "tumbix-text-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        std::string page;
        for (int line = 1; line <= 20; ++line)
            page += "A line of instructions, as long as the ones shipped.\r\n";
        page += "WAIT\r\n";
        std::ofstream(folder + "/NORMAL.INS", std::ios::binary) << page << page << page;
        std::ofstream(folder + "/HOLE.INS", std::ios::binary);
        fs::resize_file(folder + "/HOLE.INS", uintmax_t{1} << 30);
        std::ofstream(folder + "/PAGE_AND_HOLE.INS", std::ios::binary) << page;
        fs::resize_file(folder + "/PAGE_AND_HOLE.INS", uintmax_t{1} << 30);
    }
    ~Files() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

const Files& TheFiles() {
    static const Files files;
    return files;
}

long MaxResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_InstructionsFirstPage(benchmark::State& state, const char* name) {
    platform::StartForTests();
    const std::string path = TheFiles().folder + "/" + name;
    size_t lines = 0;
    for (auto _ : state) {
        platform::TextFile file = platform::OpenTextFile(path);
        while (!platform::AtEndOfFile(file)) {
            ++lines;
            if (platform::ReadTextLine(file) == "WAIT") break;
        }
        benchmark::DoNotOptimize(file);
    }
    state.counters["lines"] = static_cast<double>(lines) / static_cast<double>(state.iterations());
    state.counters["max_rss_kB"] = static_cast<double>(MaxResidentKilobytes());
}

}  // namespace

BENCHMARK_CAPTURE(BM_InstructionsFirstPage, normal, "NORMAL.INS");
BENCHMARK_CAPTURE(BM_InstructionsFirstPage, one_GiB_hole, "HOLE.INS");
BENCHMARK_CAPTURE(BM_InstructionsFirstPage, page_then_one_GiB_hole, "PAGE_AND_HOLE.INS");
BENCHMARK_MAIN();
