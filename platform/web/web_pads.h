// Gamepads in the browser, as the page reads them through the Gamepad API
// at every display refresh: each look's state of a pad, handed over as the
// keys its presses and directions mean (the window's meanings, one table).
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/keyboard/pad_mapping.h"

namespace platform::web {

struct PadState {
    bool buttons[6] = {};  // by PadButton
    bool dpad[4] = {};     // up, down, left, right
    int stickX = 0, stickY = 0;
};

class WebPads {
   public:
    // The pad's state now: the buttons it pressed since the last look and the
    // direction it changed to add their keys to `keys`, as does a held
    // direction's repeat that is due.
    void Update(int pad, const PadState& state, PadContext context, double now, size_t unreadKeys,
                std::vector<std::string>& keys);
    // A pad pulled out: nothing it held goes on.
    void Remove(int pad) { pads_.erase(pad); }

   private:
    struct Pad {
        PadState last;
        DirectionHold hold;
    };
    std::map<int, Pad> pads_;
};

}  // namespace platform::web
