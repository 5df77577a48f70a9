// A small in-process world for the game's unit tests: the headless platform
// in VGA mode, the fixture's image sets and ground table, a fresh game state.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/temp_dir.h"

class GameTest : public ::testing::Test {
   protected:
    void SetUp() override;
    void TearDown() override;

    // The ground code of every pixel of block b.
    void SetGround(int16_t block, int16_t code);
    // Puts the ball at (x, y) as if it had just been drawn there.
    void PlaceBall(float x, float y);
    int Pixel(int x, int y) const;
    std::vector<uint8_t> Screen() const;
    std::vector<std::string> SoundLog() const;

    testing_support::TempDir folder_;  // removed after TearDown
    std::string dir_;
    std::string previousDir_;
};
