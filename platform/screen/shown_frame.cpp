/*
 * Keeps a copy of the last frame taken and, for text frames, the cells behind it, so a repeat is
 * found by comparing bytes.
 */
#include "platform/screen/shown_frame.h"

#include <cstring>

namespace platform {

bool ShownFrame::SameTextScreen() const {
    const TextScreenView text = CurrentTextScreen();
    // Equal totals keep the memcmp calls below inside `cells`.
    if (cells.size() != text.characters.size() + text.attributes.size() + text.palette.size())
        return false;
    const uint8_t* kept = cells.data();
    for (std::span<const uint8_t> part : {text.characters, text.attributes, text.palette}) {
        if (std::memcmp(kept, part.data(), part.size()) != 0) return false;
        kept += part.size();
    }
    return true;
}

bool ShownFrame::Take(const FrameView& frame, bool stale) {
    // Renewed even when the result is false, as different cells can give equal pixels; after a
    // graphics frame they stay empty.
    cells.clear();
    if (frame.textMode) {
        const TextScreenView text = CurrentTextScreen();
        for (std::span<const uint8_t> part : {text.characters, text.attributes, text.palette})
            cells.insert(cells.end(), part.begin(), part.end());
    }
    const size_t count = static_cast<size_t>(frame.width) * frame.height;
    // Sizes are compared first, so `pixels` holds `count` bytes (320 x 200 gives 64000) when
    // memcmp reads it.
    const bool same = !stale && frame.width == width && frame.height == height &&
                      frame.paletteRgb == palette &&
                      std::memcmp(frame.pixels, pixels.data(), count) == 0;
    if (same) return false;
    text = frame.textMode;
    width = frame.width;
    height = frame.height;
    pixels.assign(frame.pixels, frame.pixels + count);
    palette = frame.paletteRgb;
    return true;
}

}  // namespace platform
