// Temporary folders for the tests: each one removes itself, with all it holds,
// when its owner goes out of scope.
#pragma once

#include <string>
#include <string_view>

namespace testing_support {

// A fresh empty folder "tumbix-TAG-XXXXXX" in the temporary folder ($TMPDIR:
// under CTest a folder of the build tree that a final test checks is empty).
// It goes at the end of its scope, so also when an assertion ends a test
// early. With TUMBIX_KEEP_TEST_FOLDERS=1 in the environment it is kept for a
// look and named on standard error.
class TempDir {
   public:
    TempDir() = default;  // holds no folder
    explicit TempDir(std::string_view tag);
    // The same, in `parent` instead of the temporary folder.
    TempDir(std::string_view tag, const std::string& parent);
    TempDir(TempDir&& other) noexcept;
    TempDir& operator=(TempDir&& other) noexcept;
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();

    const std::string& Path() const { return path_; }
    // The path of `name` in the folder.
    std::string operator/(std::string_view name) const;
    // Passes where a folder name is taken. Never from a temporary object:
    // `std::string dir = TempDir("x");` would remove the folder at once.
    operator const std::string&() const& { return path_; }
    operator const std::string&() const&& = delete;

   private:
    void Remove();
    std::string path_;
};

std::string operator+(const TempDir& dir, std::string_view tail);
std::string operator+(std::string_view head, const TempDir& dir);

// Removes a file or folder tree, first giving its owner back the right to
// change every folder in it (tests make read-only folders). False when
// something is left.
bool RemoveTree(const std::string& path);

}  // namespace testing_support
