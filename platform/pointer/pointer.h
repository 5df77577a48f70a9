// The mouse, in pixels of the mode's screen (the text mode's 640 x 400): its
// events from the window, the page and the input script, in the order they
// came among the keys.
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
// The oldest of the pointer's events not yet taken, when no more than
// `keysRead` keys came before it (KeysRead(): none still waits in front of
// it); false otherwise. It polls nothing: a program waits for the pointer
// with its key polls.
bool TakePointerEvent(PointerEvent& event, uint64_t keysRead);
// How many keys InKey has handed out since the start.
uint64_t KeysRead();

}  // namespace platform
