// Helpers of the file layer's tests: a scratch folder that goes with its test
// (also when the test fails), and what a folder holds.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace file_tests {

// A TempDir, also when a test took the write permission away.
class ScratchFolder : public testing_support::TempDir {
   public:
    explicit ScratchFolder(const std::string& tag) : TempDir(tag) {}
    const std::string& path() const { return Path(); }
};

// The names in a folder, sorted; empty when it cannot be read.
inline std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& e : std::filesystem::directory_iterator(folder, error))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace file_tests
