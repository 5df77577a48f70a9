/*
 * Turns a frame width into a 4:3 display size, then fits that size into a window in integer
 * arithmetic, and maps target pixels back to source pixels.
 */
#include "platform/sdl/frame_fit.h"

#include <algorithm>

namespace platform::sdl {

int DisplayWidth(int frameWidth) {
    return frameWidth;
}
int DisplayHeight(int frameWidth) {
    return frameWidth * 3 / 4;
}

FitRect FitFrame(int frameWidth, int windowWidth, int windowHeight) {
    FitRect rect;
    int baseWidth = DisplayWidth(frameWidth);
    int baseHeight = DisplayHeight(frameWidth);
    // An empty frame or window yields the all-zero rectangle, which also keeps the divisions below
    // from dividing by zero.
    if (baseWidth <= 0 || baseHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return rect;
    // The tighter side decides: a 320-wide frame in 1000 x 700 gets min(3, 2) = 2, so 640 x 480 at
    // (180, 110).
    int scale = std::min(windowWidth / baseWidth, windowHeight / baseHeight);
    if (scale >= 1) {
        rect.width = baseWidth * scale;
        rect.height = baseHeight * scale;
    } else if (static_cast<long>(windowWidth) * baseHeight <=
               static_cast<long>(windowHeight) * baseWidth) {
        rect.width = windowWidth;
        rect.height =
            std::max(1, static_cast<int>(static_cast<long>(windowWidth) * baseHeight / baseWidth));
    } else {
        // Height limits here: a 300 x 200 window gives 200 * 320 / 240 = 266 wide.
        rect.height = windowHeight;
        rect.width =
            std::max(1, static_cast<int>(static_cast<long>(windowHeight) * baseWidth / baseHeight));
    }
    rect.x = (windowWidth - rect.width) / 2;
    rect.y = (windowHeight - rect.height) / 2;
    return rect;
}

int LargestScale(int areaWidth, int areaHeight) {
    return std::max(1, std::min(areaWidth / DisplayWidth(320), areaHeight / DisplayHeight(320)));
}

std::vector<int> SampleMap(int source, int target) {
    std::vector<int> map(static_cast<size_t>(std::max(0, target)));
    for (int i = 0; i < target; ++i) {
        // With source 2 and target 5, the centres 2, 6, 10, 14, 18 over 10 give 0, 0, 1, 1, 1.
        long centre = (2L * i + 1) * source;  // the pixel's centre, in units of 1 / (2 target)
        map[static_cast<size_t>(i)] =
            std::min(source - 1, static_cast<int>(centre / (2L * target)));
    }
    return map;
}

}  // namespace platform::sdl
