// Helpers of the file layer's tests: a scratch folder that goes with its test
// (also when the test fails), and what a folder holds.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace file_tests {

class ScratchFolder {
   public:
    explicit ScratchFolder(const std::string& tag) : path_(testing_support::MakeTempDir(tag)) {}
    ~ScratchFolder() {
        namespace fs = std::filesystem;
        std::error_code ignored;
        // A test may have taken the write permission away.
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
        for (auto& e : fs::recursive_directory_iterator(path_, ignored))
            if (!e.is_symlink(ignored))
                fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

   private:
    std::string path_;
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
