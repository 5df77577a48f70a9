/*
 * Holds one icon for the whole program in a function-local static, constructed on first use.
 */
#include "platform/sdl/window_icon.h"

namespace platform::sdl {

WindowIcon& WindowIconState() {
    static WindowIcon icon;
    return icon;
}

bool OfferWindowIcon(WindowIcon icon) {
    WindowIconState() = icon;
    return true;
}

}  // namespace platform::sdl
