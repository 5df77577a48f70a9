#include "platform/web/canvas_display.h"

#include <cstring>

#include "platform/backend.h"
#include "platform/web/page_bridge.h"

namespace platform::web {

namespace {

constexpr double RefreshSeconds = 1.0 / 60;
// The text screen is drawn afresh for every look, which is most of what a
// program waiting for a key costs: a look every few refreshes is enough
// there, as a key press ends the idle spell.
constexpr int IdleTextLookRefreshes = 3;

}  // namespace

void CanvasDisplay::Present(double now, bool idle, bool force) {
    double interval = RefreshSeconds;
    if (idle && shownText_) interval *= IdleTextLookRefreshes;
    if (!force && !stale_ && lastCheck_ >= 0 && now - lastCheck_ < interval - 0.001) return;
    lastCheck_ = now;

    FrameView frame = CurrentFrame();
    if (!frame.pixels || frame.width <= 0 || frame.height <= 0) return;
    const size_t count = static_cast<size_t>(frame.width) * frame.height;
    const bool same = !stale_ && frame.width == shownWidth_ && frame.height == shownHeight_ &&
                      frame.paletteRgb == shownPalette_ &&
                      std::memcmp(frame.pixels, shownPixels_.data(), count) == 0;
    if (same) return;
    shownText_ = frame.textMode;
    shownWidth_ = frame.width;
    shownHeight_ = frame.height;
    shownPixels_.assign(frame.pixels, frame.pixels + count);
    shownPalette_ = frame.paletteRgb;
    stale_ = false;

    rgba_.resize(count * 4);
    for (size_t i = 0; i < count; ++i) {
        const size_t colour = shownPixels_[i];
        rgba_[4 * i] = shownPalette_[3 * colour];
        rgba_[4 * i + 1] = shownPalette_[3 * colour + 1];
        rgba_[4 * i + 2] = shownPalette_[3 * colour + 2];
        rgba_[4 * i + 3] = 255;
    }
    PageShowFrame(rgba_.data(), shownWidth_, shownHeight_);
}

}  // namespace platform::web
