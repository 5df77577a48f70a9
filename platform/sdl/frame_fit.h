// Where and how large the window shows a frame: every mode at the 4:3 shape of
// the monitors it was made for, by whole-number scales with sharp pixels.
#pragma once

#include <vector>

namespace platform::sdl {

struct FitRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The frame's size at scale 1: its own width, and three quarters of it tall
// (320 x 200 shows as 320 x 240, the 640 x 400 text picture as 640 x 480).
int DisplayWidth(int frameWidth);
int DisplayHeight(int frameWidth);

// The largest whole-number multiple of the display size that fits the window,
// centred (the rest is the letterbox). A window smaller than scale 1 gets the
// largest 4:3 rectangle that fits.
FitRect FitFrame(int frameWidth, int windowWidth, int windowHeight);

// The largest scale at which a 320-pixel-wide mode fits the given area, at
// least 1.
int LargestScale(int areaWidth, int areaHeight);

// Which source pixel each of `target` pixels shows, nearest to its centre.
std::vector<int> SampleMap(int source, int target);

}  // namespace platform::sdl
