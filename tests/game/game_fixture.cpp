/*
 * Gives each test a private game world: a temporary folder as working directory, a headless
 * platform and fresh state. The folder must be current before the assets load, and TearDown must
 * leave it before folder_ removes it. The helpers then change the shared game state or read back
 * the screen and the sound log.
 */
#include "game_fixture.h"

#include <filesystem>
#include <fstream>

#include "game/rules/ball_position.h"
#include "game/rules/game_assets.h"
#include "game/state/game_state.h"
#include "platform/backend.h"
#include "platform/screen/screen.h"
#include "support/test_support.h"

using namespace game;

void GameTest::SetUp() {
    folder_ = testing_support::TempDir("game-unit");
    dir_ = folder_.Path();
    testing_support::LayOutFixture(dir_);
    previousDir_ = std::filesystem::current_path().string();
    std::filesystem::current_path(dir_);
    platform::Options options;
    options.soundLog = dir_ + "/sound.log";
    platform::StartForTests(options);
    ResetGameState();
    testing_support::ResetLibraryRecords();
    GameState().SoundSetting = 1;
    LoadGameAssets(5);
}

void GameTest::TearDown() {
    std::filesystem::current_path(previousDir_);
}

void GameTest::SetGround(int16_t block, int16_t code) {
    // The block number varies fastest, then dx, then dy: block 1 at dx 2, dy 3 is entry 1 + 146 *
    // 23 = 3359.
    for (int dy = 0; dy < 7; ++dy)
        for (int dx = 0; dx < 7; ++dx)
            GameAssets().GroundTable[static_cast<size_t>(block + 146 * (dx + 7 * dy))] = code;
}

void GameTest::PlaceBall(float x, float y) {
    auto& g = GameState();
    g.x = x;
    g.y = y;
    // With the last pixel equal to the current one, the ball's own pixel does not count as newly
    // entered.
    g.LastIX = FloorToInt(x);
    g.LastIY = FloorToInt(y);
    ComputeBallCell();
}

int GameTest::Pixel(int x, int y) const {
    return platform::GetPixel(x, y);
}

std::vector<uint8_t> GameTest::Screen() const {
    return platform::ScreenPixels();
}

std::vector<std::string> GameTest::SoundLog() const {
    return testing_support::ReadLines(dir_ + "/sound.log");
}
