/*
 * Pushes keys into the headless platform and checks what the library's key, button, flush and wait
 * calls make of them. A key goes from PushKey through the platform's buffer to ReadKeyOrButton,
 * which capitalises it, looks for a region with that key and hands back the region's name, or else
 * the capital. Durations are differences of the platform's own clock, and screen checks compare
 * pixels with a copy taken beforehand.
 */
#include "library_fixture.h"
#include "platform/keyboard/keyboard.h"
#include "platform/screen/screen.h"

using namespace library;

namespace {

class KeyInputTest : public LibraryTest {};

// A two-character key starts with a zero character, and its second character is capitalised too.
// The braces build it from a list of characters, because a plain literal would end at the zero.
TEST_F(KeyInputTest, KeysComeBackInCapitals) {
    const struct {
        std::string key, expected;
    } cases[] = {
        {"a", "A"},
        {"z", "Z"},
        {"Q", "Q"},
        {"5", "5"},
        {"{", "{"},
        {"\r", "\r"},
        {KeyEsc, KeyEsc},
        {KeyPgUp, KeyPgUp},
        {std::string{'\0', 'b'}, std::string{'\0', 'B'}},
        {std::string{'\0', 'y'}, std::string{'\0', 'Y'}},
    };
    for (const auto& c : cases) {
        platform::PushKey(c.key);
        EXPECT_EQ(ReadKeyOrButton(), c.expected);
    }
    EXPECT_EQ(ReadKeyOrButton(), "") << "no key waiting";
}

// The key is capitalised before the regions are searched, and that search is exact: "n" becomes
// "N" and finds NO THANKS, while "s" becomes "S", misses the region whose key is "s" and comes
// back as the capital.
TEST_F(KeyInputTest, ButtonKeysGiveTheButtonsName) {
    SetMode(5);
    AddRegion(0, 0, 10, 10, "NO THANKS", "N");
    AddRegion(20, 0, 30, 10, "small", "s");
    const struct {
        std::string key, expected;
    } cases[] = {{"n", "NO THANKS"}, {"N", "NO THANKS"}, {"s", "S"}, {"x", "X"}};
    for (const auto& c : cases) {
        platform::PushKey(c.key);
        EXPECT_EQ(ReadKeyOrButton(), c.expected) << c.key;
    }
}

TEST_F(KeyInputTest, MovingButtonsShowThePressAndComeBack) {
    SetMode(5);
    PaintPattern();
    DrawPushButton(20, 14, "OK", "OK", "O", 14);
    const std::vector<uint8_t> before = platform::ScreenPixels();

    // With the setting on, the button goes down and up again before its name is returned, which
    // costs at least 0.04 seconds; with it off, the name comes back within 0.01.
    ApplySettingCommand("MovePushButtons YES");
    platform::PushKey("o");
    const double start = platform::ElapsedSeconds();
    EXPECT_EQ(ReadKeyOrButton(), "OK");
    EXPECT_GE(platform::ElapsedSeconds() - start, 0.04);
    EXPECT_LT(platform::ElapsedSeconds() - start, 0.25);
    EXPECT_EQ(platform::ScreenPixels(), before) << "released, the button looks as before";

    ApplySettingCommand("MovePushButtons NO");
    platform::PushKey("o");
    const double again = platform::ElapsedSeconds();
    EXPECT_EQ(ReadKeyOrButton(), "OK");
    EXPECT_LT(platform::ElapsedSeconds() - again, 0.01);
}

TEST_F(KeyInputTest, PressedButtonMovesOneDownAndRight) {
    SetMode(5);
    PaintPattern();
    AddRegion(100, 50, 140, 80, "B", "B");
    const std::vector<uint8_t> before = platform::ScreenPixels();
    auto old = [&](int x, int y) { return int{before[static_cast<size_t>(y * 320 + x)]}; };

    // The press shifts the region's inside, x 101 to 139 and y 51 to 79, by one pixel: (102, 52)
    // now holds what (101, 51) held. The freed first column and row turn black.
    ShowButtonPressed("B", 1);
    for (int y = 52; y <= 79; ++y)
        for (int x = 102; x <= 139; ++x)
            ASSERT_EQ(platform::GetPixel(x, y), old(x - 1, y - 1)) << x << "," << y;
    for (int x = 101; x <= 138; ++x) EXPECT_EQ(platform::GetPixel(x, 51), 0);
    for (int y = 51; y <= 78; ++y) EXPECT_EQ(platform::GetPixel(101, y), 0);
    EXPECT_EQ(platform::GetPixel(100, 50), old(100, 50)) << "the rim stays";

    ShowButtonPressed("B", 0);
    for (int y = 51; y <= 78; ++y)
        for (int x = 101; x <= 138; ++x)
            ASSERT_EQ(platform::GetPixel(x, y), old(x, y)) << x << "," << y;
    // The press overwrote the last inside column and row, so the release fills them with black. A
    // button from DrawPushButton is black there anyway, which is why it looks as before.
    for (int x = 101; x <= 139; ++x) EXPECT_EQ(platform::GetPixel(x, 79), 0);
    for (int y = 51; y <= 79; ++y) EXPECT_EQ(platform::GetPixel(139, y), 0);

    const std::vector<uint8_t> now = platform::ScreenPixels();
    ShowButtonPressed("b", 1);  // names are compared exactly
    ShowButtonPressed("NONE", 1);
    EXPECT_EQ(platform::ScreenPixels(), now);
}

// The waiting keys run from A upwards, so of 25 keys A to T go and U, the 21st, is the first one
// left.
TEST_F(KeyInputTest, FlushKeyboardRemovesAtMostTwentyKeys) {
    const struct { int waiting, left; } cases[] = {{0, 0}, {5, 0}, {20, 0}, {25, 5}};
    for (const auto& c : cases) {
        for (int i = 0; i < c.waiting; ++i) platform::PushKey(std::string(1, char('A' + i)));
        FlushKeyboard();
        int left = 0;
        std::string first;
        for (std::string k; !(k = platform::InKey()).empty(); ++left) {
            if (first.empty()) first = k;
        }
        EXPECT_EQ(left, c.left) << c.waiting;
        if (c.left) {
            EXPECT_EQ(first, "U") << "the first twenty go";
        }
    }
}

TEST_F(KeyInputTest, WaitSecondsFollowsTheClockAndTheMidnightRule) {
    const struct {
        double clockStart;
        float seconds;
        double atLeast, atMost;
    } cases[] = {
        {43200, 0.5f, 0.44, 0.56}, {43200, 0.1f, 0.04, 0.16},     {43200, 0, 0, 0.06},
        {43200, -3, 0, 0.01},      {86400 - 0.2, 0.5f, 0.1, 0.3},
    };
    for (const auto& c : cases) {
        platform::Options options;
        options.clockStart = c.clockStart;
        options.idleLimitSeconds = 5;
        platform::StartForTests(options);
        platform::PushKey("K");
        const double start = platform::ElapsedSeconds();
        WaitSeconds(c.seconds);
        const double waited = platform::ElapsedSeconds() - start;
        EXPECT_GE(waited, c.atLeast) << c.clockStart << " + " << c.seconds;
        EXPECT_LE(waited, c.atMost) << c.clockStart << " + " << c.seconds;
        EXPECT_EQ(platform::InKey(), "K") << "no key is read while waiting";
    }
}

}  // namespace
