// What one event of the mouse holds, in pixels of the mode's screen (the text
// mode's 640 x 400): plain data that the platform's records keep in order.
#pragma once

#include <cstdint>

namespace platform {

enum class PointerAction : uint8_t { Move, Press, Release, Wheel };
enum class PointerButton : uint8_t { Left, Right };
struct PointerEvent {
    PointerAction action = PointerAction::Move;
    PointerButton button = PointerButton::Left;  // Press and Release
    int x = 0;
    int y = 0;
    int notches = 0;         // Wheel: away from the user above 0, towards the user below
    uint64_t afterKeys = 0;  // set by the platform: the keys that came before it
};

}  // namespace platform
