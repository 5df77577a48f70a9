// Gamepads as keys, the same in the window and the browser: which key each
// button and each direction of a pad means, and how a held direction repeats.
// The backends tell the buttons apart their own way and hand them over here.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// What the program is doing when a button is pressed: rolling the ball (it
// waits between its key reads, a tick at a time) or waiting for a key (it
// reads the keyboard again and again). Two buttons mean another key in each.
enum class PadContext { Playing, WaitingForKey };

enum class PadDirection { None, Up, UpRight, Right, DownRight, Down, DownLeft, Left, UpLeft };

// A pad's buttons by their place, as every layout has them: south is A on
// one maker's pads and cross on another's.
enum class PadButton { South, East, North, West, Start, Back };

PadDirection DpadDirection(bool up, bool down, bool left, bool right);
// From the left stick's axes (-32768 to 32767, y grows downwards); None in
// the middle, where a worn stick rests.
PadDirection StickDirection(int x, int y);
// The cursor or diagonal key that pushes the ball that way; "" for None.
std::string DirectionKey(PadDirection direction);
// The key a press of the button means.
std::string ButtonKey(PadButton button, PadContext context);

// A direction held on one pad: its key comes at once, and again while it is
// held, first after RepeatDelay and then every RepeatInterval, but only when
// the program has read the keys before it, so a held direction stops as soon
// as it is let go.
struct DirectionHold {
    static constexpr double RepeatDelay = 0.3;
    static constexpr double RepeatInterval = 0.04;
    PadDirection direction = PadDirection::None;
    double nextRepeat = 0;
    // The key a change to `now` brings ("" when it brings none).
    std::string Change(PadDirection to, double now);
    // The repeat that is due, or "".
    std::string Due(double now, size_t unreadKeys);
};

}  // namespace platform
