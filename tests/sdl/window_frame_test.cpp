// Every screen mode in a real window under a virtual X server: the window
// shows the frame at 4:3, by whole-number scales, letterboxed, pixel for pixel
// what a shot of the same frame holds.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>

#include "platform/backend.h"
#include "platform/screen/screen.h"
#include "platform/sdl/window_backend.h"
#include "platform/text/text.h"
#include "sdl/x_session.h"
#include "support/test_support.h"

namespace {

using namespace x_session;

// Something in every colour of the mode, with edges that show a misplaced row
// or column.
void DrawPattern(int mode) {
    platform::SetScreenMode(mode);
    if (mode == 0) {
        for (int row = 1; row <= 25; row += 3) {
            platform::LocateText(row, 1 + row);
            platform::SetTextColour(row % 16);
            platform::PrintTextNoBreak("Row " + std::to_string(row) + " |#@%&* ~^_");
        }
        return;
    }
    int width = platform::ScreenWidth(), height = platform::ScreenHeight();
    int colours = platform::ColourCount();
    if (colours == 256)
        for (int i = 0; i < 256; ++i)
            platform::SetPaletteEntry(i, i % 64, (i * 5) % 64, 63 - i % 64);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            platform::SetPixel(x, y, (x / 3 + y / 2 + (x ^ y)) % colours);
    platform::DrawBox(0, 0, width - 1, height - 1, colours - 1);
}

struct WindowCase {
    int mode;
    int scale;  // 0: the largest that fits the 1024 x 768 desktop
    int windowWidth, windowHeight;
};

void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << "mode " << c.mode << " at scale " << c.scale;
}

class WindowFrame : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowFrame, ShowsTheShotScaledAndLetterboxed) {
    if (!HaveWindowTools()) GTEST_SKIP() << "needs Xvfb, xwd (x11-apps) and ImageMagick";
    const WindowCase& c = GetParam();
    VirtualDisplay display;
    ASSERT_TRUE(display.Start());
    setenv("DISPLAY", display.Name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    platform::StartForTests();
    const testing_support::TempDir dir("frame");
    platform::Options options;
    options.scale = c.scale;
    auto window = platform::sdl::OpenWindowBackend(options, "tumbix");
    ASSERT_TRUE(window);
    // First another mode, so the window has to follow a mode change.
    DrawPattern(c.mode == 1 ? 7 : 1);
    window->WaitUntil(window->ElapsedMicros() + platform::MicrosFromSeconds(0.2));
    DrawPattern(c.mode);
    window->ModeChanged();
    window->WaitUntil(window->ElapsedMicros() + platform::MicrosFromSeconds(0.3));

    ASSERT_TRUE(platform::WriteScreenPng(dir + "/shot.png"));
    Picture expected =
        AsWindowShowsIt(ReadPicture(dir + "/shot.png"), c.windowWidth, c.windowHeight);
    // A loaded machine may take a while to show it; the window is only drawn
    // while the program is inside the platform, so wait there between looks.
    long differences = -1;
    for (int attempt = 0; attempt < 20 && differences != 0; ++attempt) {
        // -1 also when the window could not be captured (not yet mapped).
        differences = CountDifferences(CaptureWindow(display.Name(), "TUMBIX"), expected);
        if (differences != 0)
            window->WaitUntil(window->ElapsedMicros() + platform::MicrosFromSeconds(0.25));
    }
    EXPECT_EQ(differences, 0) << "-1: no " << c.windowWidth << " x " << c.windowHeight
                              << " window called TUMBIX";
    window.reset();
}

INSTANTIATE_TEST_SUITE_P(
    Modes, WindowFrame,
    ::testing::Values(WindowCase{1, 2, 640, 480},   // CGA 320 x 200 at 2
                      WindowCase{7, 3, 960, 720},   // EGA at 3
                      WindowCase{5, 1, 320, 240},   // VGA 256 colours at 1
                      WindowCase{0, 2, 640, 480},   // the text screen fills a scale-2 window
                      WindowCase{0, 3, 960, 720},   // and is letterboxed in a scale-3 one
                      WindowCase{0, 1, 320, 240},   // and shrinks into a scale-1 one
                      WindowCase{2, 2, 640, 480},   // 640 x 200: rows 2.4 times as tall
                      WindowCase{4, 2, 640, 480},   // 640 x 350
                      WindowCase{7, 0, 640, 480}),  // scale 3 would not fit under panels
    [](const ::testing::TestParamInfo<WindowCase>& info) {
        return "Mode" + std::to_string(info.param.mode) + "Scale" +
               std::to_string(info.param.scale);
    });

}  // namespace
