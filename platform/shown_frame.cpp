/*
 * Keeps a copy of the last accepted frame and tells the caller whether a new one differs.
 */
#include "platform/shown_frame.h"

#include <cstring>

namespace platform {

bool ShownFrame::Take(const FrameView& frame, bool stale) {
    const size_t count = static_cast<size_t>(frame.width) * frame.height;
    // Dimensions are compared before the pixels, so memcmp runs only when both frames have the
    // same size.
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
