// The picture a program shows for its window: built into each program from the
// icon the asset compiler draws, so that a build run where it was built shows
// it as an installed copy does.
#pragma once

namespace platform::sdl {

struct WindowIcon {
    int size = 0;                        // size x size pixels; 0 when the program has none
    const unsigned char* rgb = nullptr;  // three bytes a pixel, row after row
};

// The program's icon, offered once as the program starts.
WindowIcon& WindowIconState();
bool OfferWindowIcon(WindowIcon icon);

}  // namespace platform::sdl
