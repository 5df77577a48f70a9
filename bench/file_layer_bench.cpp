// What the file layer costs: the name rule's look at the folder, and reading
// a text file as the instructions viewer reads it (the first page, up to its
// WAIT line), where a file of 1 GiB (a hole, as `truncate` makes it) must cost
// no more than a normal one.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/backend.h"
#include "platform/files/files.h"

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
        // The rest of a play folder, for the name rule to look through.
        for (const char* name : {"TUMBIX.VGA", "TUMBIXH.VGA", "00000001.rgb", "ground.dat",
                                 "TUMBIX.CFG", "TUMBIX.HSC", "rack1.rbl", "rack2.rbl", "rack3.rbl"})
            std::ofstream(folder + "/" + name, std::ios::binary) << name;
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

// A name as the programs ask for it, in a folder of a dozen files.
void BM_ResolveFileName(benchmark::State& state) {
    const std::string path = TheFiles().folder + "/RACK2.rbl";
    for (auto _ : state) benchmark::DoNotOptimize(platform::ResolveFileName(path));
}

}  // namespace

BENCHMARK(BM_ResolveFileName);
BENCHMARK_CAPTURE(BM_InstructionsFirstPage, normal, "NORMAL.INS");
BENCHMARK_CAPTURE(BM_InstructionsFirstPage, one_GiB_hole, "HOLE.INS");
BENCHMARK_CAPTURE(BM_InstructionsFirstPage, page_then_one_GiB_hole, "PAGE_AND_HOLE.INS");
BENCHMARK_MAIN();
