// A fresh headless platform in a temporary folder for each test, with a glyph
// set whose picture n has colour n, so that a cell's colour names its picture.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "support/temp_dir.h"

namespace settings_test {

class SettingsTest : public ::testing::Test {
   protected:
    void SetUp() override;
    void TearDown() override;

    // Restarts the platform with these command-line arguments. A run that
    // waits for keys ends once `idleSeconds` of virtual time have passed.
    void Start(const std::vector<std::string>& arguments = {}, double idleSeconds = 2);
    // A 320 x 200 x 256 screen and a glyph set of `count` pictures of
    // width x height pixels, made the current picture set.
    void UseGlyphs(int width, int height, int count = 255);

    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

    testing_support::TempDir folder_;  // removed after TearDown
    std::string dir_;
    std::string previousDir_;
    std::vector<int16_t> glyphs_;
};

// Keys as the non-waiting read returns them, one string per key.
void PushKeys(const std::vector<std::string>& keys);
// Every character of the text as a key.
void TypeKeys(const std::string& text);
// Keys that a keyboard flush at the start of a routine will swallow.
void PushFlushedKeys();

inline const std::string Enter = "\r";

// Runs `body` and returns -1 when it came back by itself, else the exit status
// it ended with (3 when it sat waiting for keys that never came).
int RunUntilIdle(const std::function<void()>& body);

// The picture numbers standing in a row of cells, as characters; cells never
// drawn read as blanks.
std::string CellRow(int row);

}  // namespace settings_test
