// Replays every kept input of one reader: the fuzz seeds and the inputs that
// once found a fault. Each must be handled (an orderly end counts) without a
// crash or, in the sanitizer build, any report.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> KeptInputs() {
    std::vector<fs::path> files;
    std::stringstream folders(REPLAY_FOLDERS);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(REPLAY_SUITE, EveryKeptInputIsHandled) {
    const std::vector<fs::path> files = KeptInputs();
    ASSERT_FALSE(files.empty()) << "no inputs under " << REPLAY_FOLDERS;
    const fs::path home = fs::current_path();
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        // A hang fails the test instead of stalling the run.
        alarm(60);
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        alarm(0);
    }
    fs::current_path(home);
}

}  // namespace
