#include "platform/web/canvas_display.h"

#include "platform/backend.h"
#include "platform/screen/screen.h"
#include "platform/web/page_bridge.h"

namespace platform::web {

namespace {

constexpr double RefreshSeconds = 1.0 / 60;

}  // namespace

void CanvasDisplay::Present(double now, bool force) {
    if (!force && !stale_ && lastCheck_ >= 0 && now - lastCheck_ < RefreshSeconds - 0.001) return;
    lastCheck_ = now;
    // The text screen is drawn from its cells and the palette: while they are
    // as shown, so is the frame, and it need not be drawn to tell.
    if (!stale_ && shown_.text && ScreenMode() == 0 && shown_.SameTextScreen()) return;

    FrameView frame = CurrentFrame();
    if (!frame.pixels || frame.width <= 0 || frame.height <= 0) return;
    if (!shown_.Take(frame, stale_)) return;
    stale_ = false;

    const size_t count = shown_.pixels.size();
    rgba_.resize(count * 4);
    for (size_t i = 0; i < count; ++i) {
        const size_t colour = shown_.pixels[i];
        rgba_[4 * i] = shown_.palette[3 * colour];
        rgba_[4 * i + 1] = shown_.palette[3 * colour + 1];
        rgba_[4 * i + 2] = shown_.palette[3 * colour + 2];
        rgba_[4 * i + 3] = 255;
    }
    PageShowFrame(rgba_.data(), shown_.width, shown_.height);
}

}  // namespace platform::web
