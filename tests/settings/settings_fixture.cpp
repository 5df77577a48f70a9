/*
 * Gives each test a folder of its own, a headless platform, keys queued in advance and a screen
 * that can be read back as text. A test calls UseGlyphs, queues its keys and runs the library
 * inside RunUntilIdle, which turns a program exit into a number; CellRow then reads the cells by
 * the sizes UseGlyphs stored. Start resets the library's records, so UseGlyphs has to follow every
 * Start.
 */
#include "settings/settings_fixture.h"

#include <unistd.h>

#include <filesystem>

#include "library/screen/display.h"
#include "library/screen/push_buttons.h"
#include "library/settings/settings.h"
#include "library/settings/title_screen.h"
#include "platform/program/program.h"
#include "platform/screen/screen.h"
#include "support/test_support.h"

using namespace library;

namespace settings_test {

void SettingsTest::SetUp() {
    previousDir_ = std::filesystem::current_path().string();
    folder_ = testing_support::TempDir("settings");
    dir_ = folder_.Path();
    std::filesystem::current_path(dir_);
    Start();
}

void SettingsTest::TearDown() {
    // The test must leave the folder before folder_ removes it.
    std::filesystem::current_path(previousDir_);
}

void SettingsTest::Start(const std::vector<std::string>& arguments, double idleSeconds) {
    platform::Options options;
    options.headless = true;
    options.arguments = arguments;
    options.idleLimitSeconds = idleSeconds;
    platform::StartForTests(options);
    testing_support::ResetLibraryRecords();
    // These come after the reset, which would otherwise undo them.
    LibraryStart().familyName = "TUMBIX";
    LibraryStart().version = 2.1f;
}

void SettingsTest::UseGlyphs(int width, int height, int count) {
    DisplayRecord& display = Display();
    SetGraphicsValues(5, display.ScreenMaxX, display.ScreenMaxY, display.MaxColour,
                      display.ModeExtension);
    testing_support::Bytes file =
        testing_support::VgaImageSet(count, width, height, [](int n) { return n; });
    // The first 7 bytes are skipped and the rest is read as 16-bit words, low byte first: 0x34,
    // 0x12 becomes 0x1234.
    glyphs_.assign((file.size() - 7) / 2, 0);
    for (size_t i = 0; i < glyphs_.size(); ++i)
        glyphs_[i] = static_cast<int16_t>(file[7 + 2 * i] | (file[8 + 2 * i] << 8));
    LibrarySettingsRecord& settings = LibrarySettings();
    settings.SKIPSIZE = glyphs_[0];
    settings.NUMBLOCKS = static_cast<int16_t>(count);
    settings.XSIZE = static_cast<int16_t>(width);
    settings.YSIZE = static_cast<int16_t>(height);
    // Whole cells only: 7-pixel glyphs on a screen 320 wide give 45.
    settings.CellsAcross = static_cast<int16_t>(display.ScreenMaxX / width);
    settings.CellsDown = static_cast<int16_t>(display.ScreenMaxY / height);
}

void PushKeys(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) platform::PushKey(key);
}

void TypeKeys(const std::string& text) {
    for (char c : text) platform::PushKey(std::string(1, c));
}

void PushFlushedKeys() {
    for (int i = 0; i < 20; ++i) platform::PushKey("#");
}

int RunUntilIdle(const std::function<void()>& body) {
    try {
        // Only a program exit is caught; other exceptions reach GoogleTest and fail the test.
        body();
    } catch (const platform::ProgramExit& exit) {
        return exit.status;
    }
    return -1;
}

std::string CellRow(int row) {
    const LibrarySettingsRecord& settings = LibrarySettings();
    std::string text;
    for (int col = 0; col < settings.CellsAcross; ++col) {
        // One corner pixel is enough, since a picture is all one colour: colour 65 reads as 'A'.
        int picture = platform::GetPixel(col * settings.XSIZE, row * settings.YSIZE);
        text += picture == 0 ? ' ' : static_cast<char>(picture);
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace settings_test
