#include <array>

#include "library/screen/display.h"
#include "library/screen/push_buttons.h"
#include "platform/screen/screen.h"

namespace library {

namespace {

struct BevelColours {
    int light, dark, middle;
};

// The 4- and 2-colour palettes have no grey ramp, so they get their own.
BevelColours ColoursOfMode(int16_t mode) {
    switch (mode) {
        case 1:
            return {3, 2, 1};
        case 2:
            return {1, 0, 0};
        default:
            return {15, 8, 7};
    }
}

}  // namespace

void DrawBevel(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t width) {
    BevelColours c = ColoursOfMode(Display().GraphicsMode);
    const int w = width;
    for (int i = 0; i <= w; ++i) {
        // The two outermost rings of a wide bevel are black: they set the
        // button off from whatever lies around it.
        if (w > 1 && i >= w - 1) c = {0, 0, 0};
        const int left = x1 - i, right = x2 + i, top = y1 - i, bottom = y2 + i;
        platform::DrawLine(left + 1, bottom, right - 1, bottom, c.dark);
        if (i < w) {
            platform::SetPixel(left, bottom, c.middle);
            platform::SetPixel(right, bottom, c.dark);
        }
        platform::DrawLine(left + 1, top, right - 1, top, c.light);
        if (i < w) {
            platform::SetPixel(left, top, c.light);
            platform::SetPixel(right, top, c.middle);
        }
        platform::DrawLine(right, top + 1, right, bottom - 1, c.dark);
        platform::DrawLine(left, top + 1, left, bottom - 1, c.light);
    }
}

}  // namespace library
