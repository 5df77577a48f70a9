// The page's canvas: shows the platform's frame at the mode's own resolution
// (the page's style scales it), at most once a display refresh and only when
// something changed.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/screen/shown_frame.h"

namespace platform::web {

class CanvasDisplay {
   public:
    // The canvas must be drawn anew (the mode changed).
    void Invalidate() { stale_ = true; }
    // Shows the current frame if it changed and a refresh has passed since the
    // last look; `now` in seconds of the program's clock. `force` looks at once.
    void Present(double now, bool force = false);

   private:
    double lastCheck_ = -1;
    bool stale_ = true;
    ShownFrame shown_;
    std::vector<uint8_t> rgba_;
};

}  // namespace platform::web
