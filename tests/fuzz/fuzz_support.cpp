/*
 * Cuts a fuzzer's bytes into choices, texts and keys, and gives a run a clean folder and freshly
 * reset library state. The process's current folder is the shared state: StartFresh moves into the
 * private folder, where relative names such as those of WriteInputFile then land, and ReturnHome
 * moves back out. StartFresh therefore has to come before files are written or keys are queued.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "library/screen/display.h"
#include "library/screen/push_buttons.h"
#include "library/settings/settings.h"
#include "support/test_support.h"

using namespace library;

namespace fuzz {

namespace fs = std::filesystem;

uint8_t Input::Byte() {
    if (at >= bytes.size()) return 0;
    return static_cast<uint8_t>(bytes[at++]);
}

std::string Input::Part() {
    // Two separators in a row give an empty part: "a", 0xFF, 0xFF, "b" yields "a", "" and "b". A
    // separator at the very end is consumed with the part before it, so no empty part follows.
    if (at >= bytes.size()) return "";
    size_t end = bytes.find('\xff', at);
    if (end == std::string_view::npos) end = bytes.size();
    std::string part(bytes.substr(at, end - at));
    at = end < bytes.size() ? end + 1 : end;
    return part;
}

std::string Input::Rest() {
    std::string rest(at < bytes.size() ? bytes.substr(at) : std::string_view{});
    at = bytes.size();
    return rest;
}

namespace {

// Made once per process and removed when the fuzzer ends normally; after a
// crash the test run's check of its temporary folder finds it. Without a
// TMPDIR (run by hand) it lives in memory, as the readers save files at
// every input.
const fs::path& WorkFolder() {
    static const testing_support::TempDir folder = [] {
        if (!std::getenv("TMPDIR") && fs::is_directory("/dev/shm"))
            return testing_support::TempDir("fuzz", "/dev/shm");
        return testing_support::TempDir("fuzz");
    }();
    static const fs::path path = folder.Path();
    return path;
}

const fs::path& HomeFolder() {
    static const fs::path home = fs::current_path();
    return home;
}

}  // namespace

void ReturnHome() {
    std::error_code ignored;
    fs::current_path(HomeFolder(), ignored);
}

void StartFresh(double idleSeconds, const std::string& keysFile,
                std::vector<std::string> arguments) {
    // The first call fixes the home folder as the current one, so it must run before the folder
    // changes below; otherwise ReturnHome would lead back into the private folder.
    HomeFolder();
    const fs::path& folder = WorkFolder();
    std::error_code ignored;
    fs::current_path(folder, ignored);
    // The script survives the emptying, so a target can write it after one StartFresh and name it
    // in a second. With the empty default no name matches and everything goes.
    for (const auto& entry : fs::directory_iterator(folder, ignored))
        if (entry.path().filename() != keysFile) fs::remove_all(entry.path(), ignored);

    platform::Options options;
    options.headless = true;
    options.idleLimitSeconds = idleSeconds;
    options.keysFile = keysFile;
    options.arguments = std::move(arguments);
    platform::StartForTests(options);
    ResetLibrarySettings();
    ResetDisplay();
    ResetRegionTable();
}

void WriteInputFile(const std::string& name, std::string_view bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadInputFile(const std::string& name) {
    EnterWorkFolder();
    std::ifstream in(name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

void EnterWorkFolder() {
    std::error_code ignored;
    fs::current_path(WorkFolder(), ignored);
}

void QueueKeys(std::string_view keys) {
    for (size_t i = 0; i < keys.size(); ++i) {
        // A zero as the last byte has no partner and is queued as a one-byte key.
        if (keys[i] == '\0' && i + 1 < keys.size()) {
            platform::PushKey(std::string{'\0', keys[i + 1]});
            ++i;
        } else {
            platform::PushKey(std::string(1, keys[i]));
        }
    }
}

ImageHeader LoadGoodImageSet(const std::string& name, int count, int width, int height,
                             std::span<int16_t> imageSet) {
    // The identity function makes picture n use colour n.
    testing_support::WriteFile(
        name, testing_support::VgaImageSet(count, width, height, [](int n) { return n; }));
    ImageHeader header;
    LoadImageSet(name, imageSet, header.skipSize, header.count, header.width, header.height);
    return header;
}

}  // namespace fuzz
