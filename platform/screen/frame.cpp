// The screen as it stands, for the window and for shots.
#include "platform/core_state.h"
#include "platform/files/files.h"
#include "platform/screen/png_writer.h"
#include "platform/screen/screen.h"
#include "platform/text/text.h"

namespace platform {

namespace {

// Spreads palette levels 0 to 63 over 0 to 255, rounding to nearest by adding 31 before the
// division: 32 gives 8191 / 63 = 130, and 63 gives exactly 255.
std::vector<uint8_t> FullPaletteRgb(const ScreenRecord& s) {
    std::vector<uint8_t> rgb(256 * 3);
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = static_cast<uint8_t>((s.palette[i] * 255 + 31) / 63);
    return rgb;
}

}  // namespace

FrameView CurrentFrame() {
    ScreenRecord& s = ScreenState();
    FrameView view;
    view.textMode = s.mode == 0;
    if (view.textMode) {
        RenderTextMode(s);
        view.width = 640;
        view.height = 400;
    } else {
        view.width = s.width;
        view.height = s.height;
    }
    // Taken after RenderTextMode, so that nothing it does to the pixel storage can leave this
    // pointer stale. The view borrows the screen's own pixels, so later drawing shows through it.
    view.pixels = s.pixels.data();
    view.paletteRgb = FullPaletteRgb(s);
    return view;
}

TextScreenView CurrentTextScreen() {
    const ScreenRecord& s = ScreenState();
    return TextScreenView{s.characters, s.attributes, s.palette};
}

std::vector<uint8_t> ScreenPixels() {
    const ScreenRecord& s = ScreenState();
    if (s.mode == 0) return {};
    // Copies just the visible width * height bytes, which the framebuffer must hold: 320 by 200
    // takes 64000.
    return std::vector<uint8_t>(s.pixels.begin(),
                                s.pixels.begin() + static_cast<size_t>(s.width) * s.height);
}

bool WriteScreenPng(const std::string& fileName) {
    FrameView view = CurrentFrame();
    std::vector<uint8_t> palette = ScreenPaletteRgb();
    // An empty string from WritePng means success.
    return WritePng(fileName, {view.width, view.height, view.pixels, palette}).empty();
}

bool WriteScreenText(const std::string& fileName) {
    std::string text;
    for (const std::string& row : TextScreenRows()) text += row + "\n";
    return ReplaceFile(fileName, text).empty();
}

}  // namespace platform
