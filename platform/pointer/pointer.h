// The mouse, in pixels of the mode's screen (the text mode's 640 x 400): its
// events from the window, the page and the input script, in the order they
// came among the keys.
#pragma once

#include <cstdint>

#include "platform/pointer/pointer_event.h"

namespace platform {

// The oldest of the pointer's events not yet taken, when no more than
// `keysRead` keys came before it (KeysRead(): none still waits in front of
// it); false otherwise. It polls nothing: a program waits for the pointer
// with its key polls.
bool TakePointerEvent(PointerEvent& event, uint64_t keysRead);
// How many keys InKey has handed out since the start.
uint64_t KeysRead();

}  // namespace platform
