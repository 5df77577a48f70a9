// The pointer's queue: events from the window, the page and the input script,
// taken in order by a program that asks for them.
#include "platform/pointer/pointer.h"

#include <algorithm>

#include "platform/core_state.h"

namespace platform {

void PushPointerEvent(PointerEvent event) {
    PointerRecord& pointer = PointerState();
    const ScreenSettings& screen = ScreenState();
    // The text mode's pointer pixels are those of its 640 x 400 picture.
    const bool text = screen.mode == 0;
    const int width = text ? 8 * screen.textColumns : screen.width;
    const int height = text ? screen.cellHeight * screen.textRows : screen.height;
    event.x = std::clamp(event.x, 0, std::max(width, 1) - 1);
    event.y = std::clamp(event.y, 0, std::max(height, 1) - 1);
    event.afterKeys = KeyboardState().keys.pushed();
    pointer.x = event.x;
    pointer.y = event.y;
    // A program that never asks for the pointer must not gather its moves
    // without end; presses and releases are kept in any case, so that a
    // button is never left held.
    if (pointer.events.size() >= PointerRecord::Capacity) {
        if (event.action == PointerAction::Move) return;
        auto move = std::find_if(pointer.events.begin(), pointer.events.end(), [](const auto& e) {
            return e.action == PointerAction::Move || e.action == PointerAction::Wheel;
        });
        if (move != pointer.events.end())
            pointer.events.erase(move);
        else
            pointer.events.pop_front();
    }
    pointer.events.push_back(event);
}

void PointerPlace(int& x, int& y) {
    x = PointerState().x;
    y = PointerState().y;
}

uint64_t KeysRead() {
    return KeyboardState().keys.popped();
}

bool TakePointerEvent(PointerEvent& event, uint64_t keysRead) {
    PointerRecord& pointer = PointerState();
    if (pointer.events.empty() || pointer.events.front().afterKeys > keysRead) return false;
    event = pointer.events.front();
    pointer.events.pop_front();
    return true;
}

}  // namespace platform
