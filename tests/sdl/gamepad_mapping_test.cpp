// The gamepad's buttons and directions as keys, without a pad: the d-pad and
// the stick in the eight directions, each button in play and at a question,
// and a held direction's repeats.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/settings/settings.h"
#include "platform/sdl/gamepads.h"

using namespace library;

namespace {

using platform::sdl::ButtonKey;
using platform::sdl::DirectionHold;
using platform::sdl::DirectionKey;
using platform::sdl::DpadDirection;
using platform::sdl::PadContext;
using platform::sdl::PadDirection;
using platform::sdl::StickDirection;

// The table points at the key strings from the settings, so the test follows their values instead
// of repeating them. A diagonal is one key of its own, not two in a row: UpRight must give
// KeyPgUp.
TEST(GamepadMapping, EveryDirectionIsTheKeyThatPushesTheBallThatWay) {
    const struct {
        PadDirection direction;
        const std::string* key;
    } cases[] = {
        {PadDirection::Up, &KeyUp},       {PadDirection::UpRight, &KeyPgUp},
        {PadDirection::Right, &KeyRight}, {PadDirection::DownRight, &KeyPgDn},
        {PadDirection::Down, &KeyDown},   {PadDirection::DownLeft, &KeyEnd},
        {PadDirection::Left, &KeyLeft},   {PadDirection::UpLeft, &KeyHome},
    };
    for (const auto& c : cases) EXPECT_EQ(DirectionKey(c.direction), *c.key);
    EXPECT_EQ(DirectionKey(PadDirection::None), "");
}

// The flags stand in the order up, down, left, right, and each axis is settled by itself. With up,
// down and right pressed, the vertical pair cancels and Right remains; with all four pressed both
// pairs cancel and the result is None.
TEST(GamepadMapping, TheDpadsButtonsTogether) {
    const struct {
        bool up, down, left, right;
        PadDirection direction;
    } cases[] = {
        {false, false, false, false, PadDirection::None},
        {true, false, false, false, PadDirection::Up},
        {false, true, false, false, PadDirection::Down},
        {false, false, true, false, PadDirection::Left},
        {false, false, false, true, PadDirection::Right},
        {true, false, false, true, PadDirection::UpRight},
        {true, false, true, false, PadDirection::UpLeft},
        {false, true, false, true, PadDirection::DownRight},
        {false, true, true, false, PadDirection::DownLeft},
        // Opposite sides cancel; what is left of the press still counts.
        {true, true, false, false, PadDirection::None},
        {false, false, true, true, PadDirection::None},
        {true, true, false, true, PadDirection::Right},
        {true, true, true, true, PadDirection::None},
    };
    // A failure prints the four flags as digits, so the row with up, down and right shows as 1101.
    for (const auto& c : cases)
        EXPECT_EQ(DpadDirection(c.up, c.down, c.left, c.right), c.direction)
            << c.up << c.down << c.left << c.right;
}

// Negative y is up. The point (12000, -10000) lies about 15620 from the centre and must still
// count as rest. For the border rows, 11000 across and 30000 up is about 20.1 degrees from
// vertical, hence Up, while 14000 across is about 25.0 degrees, hence UpRight. The rows with
// -32768 cover the lowest 16-bit value, which has no positive counterpart in that range.
TEST(GamepadMapping, TheStickInEightSectorsAndAQuietMiddle) {
    const struct {
        int x, y;
        PadDirection direction;
    } cases[] = {
        {0, 0, PadDirection::None},
        {12000, -10000, PadDirection::None},  // inside the dead zone
        {0, -32768, PadDirection::Up},
        {32767, 0, PadDirection::Right},
        {0, 32767, PadDirection::Down},
        {-32768, 0, PadDirection::Left},
        {23000, -23000, PadDirection::UpRight},
        {23000, 23000, PadDirection::DownRight},
        {-23000, 23000, PadDirection::DownLeft},
        {-23000, -23000, PadDirection::UpLeft},
        // Either side of the border between up and up-right (22.5 degrees).
        {11000, -30000, PadDirection::Up},
        {14000, -30000, PadDirection::UpRight},
        {30000, -14000, PadDirection::UpRight},
        {30000, -11000, PadDirection::Right},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StickDirection(c.x, c.y), c.direction) << c.x << ", " << c.y;
}

// Only A and Start depend on the context: both give Enter while the program waits for a key, but a
// space and "p" in play. A button without a meaning must give an empty string in both contexts.
TEST(GamepadMapping, ButtonsInPlayAndWhileTheProgramWaitsForAKey) {
    const std::string enter = "\r";
    const struct {
        SDL_GameControllerButton button;
        std::string playing, waiting;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_A, " ", enter},     {SDL_CONTROLLER_BUTTON_B, "x", "x"},
        {SDL_CONTROLLER_BUTTON_Y, "y", "y"},       {SDL_CONTROLLER_BUTTON_X, "n", "n"},
        {SDL_CONTROLLER_BUTTON_START, "p", enter}, {SDL_CONTROLLER_BUTTON_BACK, "?", "?"},
        {SDL_CONTROLLER_BUTTON_GUIDE, "", ""},     {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "", ""},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, "", ""}, {SDL_CONTROLLER_BUTTON_MISC1, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ButtonKey(c.button, PadContext::Playing), c.playing) << c.button;
        EXPECT_EQ(ButtonKey(c.button, PadContext::WaitingForKey), c.waiting) << c.button;
    }
}

// Times are passed in as plain numbers, so nothing here really waits. The one DirectionHold
// carries its state from call to call, which makes the order of these checks part of the test. The
// second argument of Due is the number of keys still unread.
TEST(GamepadMapping, AHeldDirectionRepeatsWhileTheProgramKeepsUp) {
    DirectionHold hold;
    EXPECT_EQ(hold.Change(PadDirection::Right, 10.0), KeyRight);
    EXPECT_EQ(hold.Change(PadDirection::Right, 10.1), "") << "the same direction again";
    EXPECT_EQ(hold.Due(10.0 + DirectionHold::RepeatDelay / 2, 0), "");
    // Counted from the push at 10.0: if the repeated Change at 10.1 restarted the delay, nothing
    // would be due at this moment.
    const double first = 10.0 + DirectionHold::RepeatDelay;
    EXPECT_EQ(hold.Due(first, 0), KeyRight);
    EXPECT_EQ(hold.Due(first + DirectionHold::RepeatInterval / 2, 0), "");
    // A key still unread holds the repeats back until it is read.
    EXPECT_EQ(hold.Due(first + DirectionHold::RepeatInterval, 1), "");
    // Three intervals after the first repeat, the call still gives a single key, not one for each
    // interval that passed.
    EXPECT_EQ(hold.Due(first + 3 * DirectionHold::RepeatInterval, 0), KeyRight);
    // Another direction comes at once and waits its own delay.
    EXPECT_EQ(hold.Change(PadDirection::DownRight, 11.0), KeyPgDn);
    // An interval after the change is too early, since the new direction has its full delay to run
    // first; this relies on RepeatInterval being shorter than RepeatDelay.
    EXPECT_EQ(hold.Due(11.0 + DirectionHold::RepeatInterval, 0), "");
    EXPECT_EQ(hold.Due(11.0 + DirectionHold::RepeatDelay, 0), KeyPgDn);
    // Let go, nothing more.
    EXPECT_EQ(hold.Change(PadDirection::None, 12.0), "");
    // Eight seconds after the release, far past the delay, with no unread key to hold a repeat
    // back.
    EXPECT_EQ(hold.Due(20.0, 0), "");
}

}  // namespace
