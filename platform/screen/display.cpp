// The screen modes, the framebuffer's pixels and the palettes.
#include <algorithm>
#include <cstdlib>

#include "platform/core_state.h"
#include "platform/screen/screen.h"

namespace platform {

namespace {

// The colour counts are powers of two, and the drawing code relies on it when it masks a colour
// with colours - 1. Each is 2 to the power of bitsPerPlane times planes.
struct ModeGeometry {
    int width;
    int height;
    int colours;
    int bitsPerPlane;
    int planes;
    int cellHeight;
    int defaultTextColour;
};

// By mode code 0..7; the text mode counts in characters.
constexpr ModeGeometry Modes[8] = {
    {80, 25, 16, 1, 4, 16, 7},    {320, 200, 4, 2, 1, 8, 3},    {640, 200, 2, 1, 1, 8, 1},
    {640, 200, 16, 1, 4, 8, 15},  {640, 350, 16, 1, 4, 14, 15}, {320, 200, 256, 8, 1, 8, 15},
    {640, 480, 16, 1, 4, 16, 15}, {320, 200, 16, 1, 4, 8, 15},
};

// The EGA colours as 6-bit intensities: levels 0, 21, 42, 63 (0, 85, 170, 255).
constexpr uint8_t EgaColours[16][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

// Intensities from 0 to 63, like the EGA table.
constexpr uint8_t CgaColours[4][3] = {{0, 0, 0}, {21, 63, 63}, {63, 21, 63}, {63, 63, 63}};

// Checks nothing: the caller keeps i within 0..255 and the levels within 0..63.
void SetEntry(ScreenRecord& s, int i, int r, int g, int b) {
    s.palette[i * 3] = static_cast<uint8_t>(r);
    s.palette[i * 3 + 1] = static_cast<uint8_t>(g);
    s.palette[i * 3 + 2] = static_cast<uint8_t>(b);
}

// Beyond the 16 EGA colours: sixteen greys, then bright to dark hues.
void SetDefaultPalette(ScreenRecord& s) {
    // Entries not set below stay black, among them entry 0 in two colours and 248 to 255 in 256
    // colours.
    s.palette.fill(0);
    if (s.colours == 4) {
        for (int i = 0; i < 4; ++i)
            SetEntry(s, i, CgaColours[i][0], CgaColours[i][1], CgaColours[i][2]);
        return;
    }
    if (s.colours == 2) {
        SetEntry(s, 1, 63, 63, 63);
        return;
    }
    for (int i = 0; i < 16; ++i)
        SetEntry(s, i, EgaColours[i][0], EgaColours[i][1], EgaColours[i][2]);
    if (s.colours < 256) return;
    for (int i = 0; i < 16; ++i) {
        int level = i * 63 / 15;
        SetEntry(s, 16 + i, level, level, level);
    }
    // 24 hues around the colour wheel in nine shades each.
    for (int i = 32; i < 248; ++i) {
        int hue = (i - 32) % 24;
        int shade = (i - 32) / 24;  // 0..8
        int top = 63 - shade * 6;
        // The weakest channel is 0, a quarter or half of the strongest, in turn, so every third
        // shade is fully saturated.
        int low = top * (shade % 3) / 4;
        int sector = hue / 4;
        // In each sixth of the wheel one channel stays at top, one at low, and the third climbs
        // (part) or falls (down). Entry 61 has hue 5 and shade 1: top 57, low 14, down 47, which
        // gives 47, 57, 14.
        int part = low + (top - low) * (hue % 4) / 4;
        int down = top - (top - low) * (hue % 4) / 4;
        int rgb[6][3] = {{top, part, low}, {down, top, low}, {low, top, part},
                         {low, down, top}, {part, low, top}, {top, low, down}};
        SetEntry(s, i, rgb[sector][0], rgb[sector][1], rgb[sector][2]);
    }
}

// False throughout the text mode, so SetPixel and GetPixel leave the framebuffer alone there.
bool Inside(const ScreenRecord& s, int x, int y) {
    return s.mode != 0 && x >= 0 && y >= 0 && x < s.width && y < s.height;
}

}  // namespace

// The mode must be 0 to 7, as it indexes the table unchecked. The palette needs the new colour
// count and ClearScreen the new size, so both come last.
static void ApplyMode(int mode) {
    ScreenRecord& s = ScreenState();
    const ModeGeometry& g = Modes[mode];
    s.mode = mode;
    s.width = g.width;
    s.height = g.height;
    s.colours = g.colours;
    s.bitsPerPlane = g.bitsPerPlane;
    s.planes = g.planes;
    s.cellHeight = g.cellHeight;
    s.textColumns = mode == 0 ? 80 : g.width / 8;
    s.textRows = mode == 0 ? 25 : g.height / g.cellHeight;
    s.textColour = g.defaultTextColour;
    SetDefaultPalette(s);
    ClearScreen();
}

void ResetScreen() {
    // Everything but the pixels, which nothing shows in the text mode (it is
    // drawn afresh from its cells) and which a switch to a graphics mode clears.
    ScreenRecord& s = ScreenState();
    // Assigns only the ScreenSettings part of the record, which leaves its large arrays untouched.
    static_cast<ScreenSettings&>(s) = ScreenSettings{};
    s.palette.fill(0);
    s.characters.fill(0);
    s.attributes.fill(0);
    // Called directly rather than through SetScreenMode, so no backend is told of the change.
    ApplyMode(0);
}

void SetScreenMode(int mode) {
    if (mode < 0 || mode > 7) return;
    ApplyMode(mode);
    // The backend is told last, when the record already describes the new mode.
    RunRecord& run = RunState();
    if (run.backend) run.backend->ModeChanged();
}

int ScreenMode() {
    return ScreenState().mode;
}
int ScreenWidth() {
    return ScreenState().width;
}
int ScreenHeight() {
    return ScreenState().height;
}
int ColourCount() {
    return ScreenState().colours;
}

void ClearScreen() {
    ScreenRecord& s = ScreenState();
    // Only what the mode shows: nothing reads the framebuffer beyond it, and a
    // switch to a larger mode clears that mode's whole area. The text mode's
    // pixels are drawn afresh from its cells whenever it is shown.
    if (s.mode != 0)
        std::fill_n(
            s.pixels.begin(),
            std::min(static_cast<size_t>(s.width) * static_cast<size_t>(s.height), s.pixels.size()),
            uint8_t{0});
    s.characters.fill(' ');
    s.attributes.fill(0);
    // Rows and columns count from 1.
    s.row = 1;
    s.column = 1;
    s.wrapped = false;
}

void SetPixel(int x, int y, int colour) {
    ScreenRecord& s = ScreenState();
    if (!Inside(s, x, y)) return;
    // The mask wraps a colour into the mode's range: with 16 colours 17 becomes 1 and -1 becomes
    // 15.
    s.pixels[static_cast<size_t>(y) * s.width + x] = static_cast<uint8_t>(colour & (s.colours - 1));
}

int GetPixel(int x, int y) {
    const ScreenRecord& s = ScreenState();
    // A point off the screen reads as 0, the same as a pixel of colour 0.
    if (!Inside(s, x, y)) return 0;
    return s.pixels[static_cast<size_t>(y) * s.width + x];
}

void DrawLine(int x1, int y1, int x2, int y2, int colour) {
    const ScreenRecord& s = ScreenState();
    // Drops lines wholly beyond one edge. For a row or column this also proves that its fixed
    // coordinate is on the screen, so only the other one is clipped below.
    if (s.mode == 0 || std::max(x1, x2) < 0 || std::max(y1, y2) < 0 ||
        std::min(x1, x2) >= s.width || std::min(y1, y2) >= s.height)
        return;
    if (y1 == y2 || x1 == x2) {
        // A row or a column: every pixel of it, as the stepping below would
        // set them one by one (the part off the screen left out).
        const uint8_t c = static_cast<uint8_t>(colour & (s.colours - 1));
        uint8_t* pixels = ScreenState().pixels.data();
        const size_t width = static_cast<size_t>(s.width);
        if (y1 == y2) {
            const int left = std::max(std::min(x1, x2), 0);
            const int right = std::min(std::max(x1, x2), s.width - 1);
            std::fill_n(pixels + static_cast<size_t>(y1) * width + static_cast<size_t>(left),
                        right - left + 1, c);
        } else {
            const int top = std::max(std::min(y1, y2), 0);
            const int bottom = std::min(std::max(y1, y2), s.height - 1);
            for (int y = top; y <= bottom; ++y)
                pixels[static_cast<size_t>(y) * width + static_cast<size_t>(x1)] = c;
        }
        return;
    }
    // Bresenham's stepping: error tells which axis is due, and both tests use the same e2, so one
    // step can move diagonally. From (0,0) to (3,1) it sets (0,0), (1,0), (2,1) and (3,1).
    // SetPixel drops the points off the screen.
    int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        SetPixel(x1, y1, colour);
        if (x1 == x2 && y1 == y2) break;
        int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y1 += sy;
        }
    }
}

void DrawBox(int x1, int y1, int x2, int y2, int colour) {
    DrawLine(x1, y1, x2, y1, colour);
    DrawLine(x1, y2, x2, y2, colour);
    DrawLine(x1, y1, x1, y2, colour);
    DrawLine(x2, y1, x2, y2, colour);
}

void FillBox(int x1, int y1, int x2, int y2, int colour) {
    ScreenRecord& s = ScreenState();
    if (s.mode == 0) return;
    // The corners may come in any order. A box wholly off the screen ends up with left beyond
    // right or top beyond bottom, and the loops do not run.
    int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), s.width - 1);
    int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), s.height - 1);
    uint8_t c = static_cast<uint8_t>(colour & (s.colours - 1));
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) s.pixels[static_cast<size_t>(y) * s.width + x] = c;
}

void SetPaletteEntry(int index, int red, int green, int blue) {
    ScreenRecord& s = ScreenState();
    // All 256 entries can be set in any mode, but ScreenPaletteRgb returns only those below the
    // colour count.
    if (index < 0 || index >= 256) return;
    auto level = [](int v) { return std::clamp(v, 0, 63); };
    SetEntry(s, index, level(red), level(green), level(blue));
}

std::vector<uint8_t> ScreenPaletteRgb() {
    const ScreenRecord& s = ScreenState();
    std::vector<uint8_t> rgb(static_cast<size_t>(s.colours) * 3);
    // Scales 0..63 to 0..255, and the added 31 rounds to the nearest: 21 gives 5386 / 63 = 85, and
    // 63 gives 255.
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = static_cast<uint8_t>((s.palette[i] * 255 + 31) / 63);
    return rgb;
}

}  // namespace platform
