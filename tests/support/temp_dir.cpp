/*
 * Makes a folder with a unique name through mkdtemp and deletes it with its contents when the
 * owning object is destroyed or assigned over. The stored path is the only state: an empty one
 * means nothing is owned, so a move empties its source and Remove() then does nothing for it.
 * Deletion first tries a plain remove_all; only when that fails are permissions changed and a
 * second try made.
 */
#include "support/temp_dir.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace testing_support {

namespace fs = std::filesystem;

namespace {

bool KeepFolders() {
    const char* keep = std::getenv("TUMBIX_KEEP_TEST_FOLDERS");
    return keep && *keep && std::string_view(keep) != "0";
}

// Owner rights on every folder below `path`, given before each folder is
// read, so that a folder a test made unreadable can be entered.
void MakeRemovable(const fs::path& path) {
    std::error_code ignored;
    // The type is read without following links: a link to a folder ends here, so no mode outside
    // the tree is changed.
    if (!fs::is_directory(fs::symlink_status(path, ignored))) return;
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (const auto& entry : fs::directory_iterator(path, ignored)) MakeRemovable(entry.path());
}

}  // namespace

TempDir::TempDir(std::string_view tag) : TempDir(tag, fs::temp_directory_path().string()) {}

TempDir::TempDir(std::string_view tag, const std::string& parent) {
    std::string pattern = (fs::path(parent) / ("tumbix-" + std::string(tag) + "-XXXXXX")).string();
    // mkdtemp replaces the six X in place, so the pattern itself is the new path afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder from " + pattern);
    path_ = std::move(pattern);
}

TempDir::TempDir(TempDir&& other) noexcept : path_(std::exchange(other.path_, {})) {}

TempDir& TempDir::operator=(TempDir&& other) noexcept {
    if (this != &other) {
        // The folder held so far must go before its path is overwritten. Without the check above,
        // assigning an object to itself would delete its own folder.
        Remove();
        path_ = std::exchange(other.path_, {});
    }
    return *this;
}

TempDir::~TempDir() {
    Remove();
}

void TempDir::Remove() {
    if (path_.empty()) return;
    if (KeepFolders())
        std::fprintf(stderr, "kept test folder %s\n", path_.c_str());
    else if (!RemoveTree(path_))
        std::fprintf(stderr, "cannot remove test folder %s\n", path_.c_str());
    path_.clear();
}

std::string TempDir::operator/(std::string_view name) const {
    std::string joined = path_;
    joined += '/';
    joined += name;
    return joined;
}

std::string operator+(const TempDir& dir, std::string_view tail) {
    std::string joined = dir.Path();
    joined += tail;
    return joined;
}

std::string operator+(std::string_view head, const TempDir& dir) {
    std::string joined(head);
    joined += dir.Path();
    return joined;
}

bool RemoveTree(const std::string& path) {
    std::error_code error;
    fs::remove_all(path, error);
    if (!error) return true;
    MakeRemovable(path);
    error.clear();
    fs::remove_all(path, error);
    return !error;
}

}  // namespace testing_support
