// What a display shows now, kept by the window and by the browser's canvas so
// that each draws a frame only when it would change what is shown.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/backend.h"

namespace platform {

struct ShownFrame {
    bool text = false;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;   // width * height colour numbers
    std::vector<uint8_t> palette;  // 3 bytes a colour number, 256 colours
    // The text screen's cells and palette when the frame shown was drawn from them.
    std::vector<uint8_t> cells;

    // Takes the frame as the one shown when it differs from it (or whatever
    // it holds when `stale`); false, taking nothing, when it is the same.
    bool Take(const FrameView& frame, bool stale);
    // The text screen's cells and palette are those the frame shown was
    // drawn from: the frame would be the same, without drawing it to tell.
    bool SameTextScreen() const;
};

}  // namespace platform
