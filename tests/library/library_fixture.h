// A fresh headless platform and fresh library records for every test, run
// in a temporary folder of its own; helpers to set modes and read the screen.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/screen/display.h"
#include "library/screen/push_buttons.h"
#include "library/settings/settings.h"
#include "platform/backend.h"
#include "platform/program/program.h"
#include "platform/screen/screen.h"
#include "platform/text/text.h"
#include "support/test_support.h"

class LibraryTest : public ::testing::Test {
   protected:
    void SetUp() override {
        platform::Options options;
        options.idleLimitSeconds = 5;  // a box nobody closes ends the run quickly
        platform::StartForTests(options);
        testing_support::ResetLibraryRecords();
        previousDir_ = std::filesystem::current_path();
        folder_ = testing_support::TempDir("library");
        dir_ = folder_.Path();
        std::filesystem::current_path(dir_);
    }
    void TearDown() override { std::filesystem::current_path(previousDir_); }

    static void SetMode(int16_t mode) {
        int16_t maxX, maxY, maxColour;
        std::string extension;
        library::SetGraphicsValues(mode, maxX, maxY, maxColour, extension);
    }

    // Every pixel of the screen in a colour of its own position, so that any
    // change shows.
    static void PaintPattern() {
        const int colours = platform::ColourCount();
        for (int y = 0; y < platform::ScreenHeight(); ++y)
            for (int x = 0; x < platform::ScreenWidth(); ++x)
                platform::SetPixel(x, y, (x * 7 + y * 3 + x / 5) % colours);
    }

    // The exit status a call ended the program with, or -1 when it returned.
    template <typename Call>
    static int ExitStatusOf(Call call) {
        try {
            call();
        } catch (const platform::ProgramExit& exit) {
            return exit.status;
        }
        return -1;
    }

    testing_support::TempDir folder_;  // removed after TearDown
    std::string dir_;

   private:
    std::filesystem::path previousDir_;
};

// The text on the screen as one string, rows joined by line breaks.
inline std::string ScreenText() {
    std::string all;
    for (const std::string& row : platform::TextScreenRows()) all += row + "\n";
    return all;
}
