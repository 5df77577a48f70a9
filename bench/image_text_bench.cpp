// How fast the game can write its status line and score: DrawImageText of a
// 12-character text with 7 x 7 glyphs, in each of the three picture layouts.
#include <benchmark/benchmark.h>

#include <vector>

#include "library/screen/display.h"
#include "library/screen/image_drawing.h"
#include "library/settings/settings.h"
#include "platform/backend.h"

using namespace library;

namespace {

// A glyph set of 127 pictures of 7 x 7 pixels in the layout of `mode`.
std::vector<int16_t> GlyphSet(int16_t mode) {
    const int bitsPerPlane = mode == 5 ? 8 : mode == 1 ? 2 : 1;
    const int planes = mode == 7 ? 4 : 1;
    const int rowBytes = (7 * bitsPerPlane + 7) / 8 * planes;
    const int slot = 2 + (rowBytes * 7 + 1) / 2;
    std::vector<int16_t> words(static_cast<size_t>(slot) * 128, 0);
    for (int n = 1; n <= 127; ++n) {
        int16_t* picture = &words[static_cast<size_t>(n * slot)];
        picture[0] = static_cast<int16_t>(7 * bitsPerPlane);
        picture[1] = 7;
        for (int k = 2; k < slot; ++k) picture[k] = static_cast<int16_t>(n * 0x0101);
    }
    LibrarySettingsRecord& s = LibrarySettings();
    s.SKIPSIZE = static_cast<int16_t>(slot);
    s.NUMBLOCKS = 127;
    s.XSIZE = 7;
    s.YSIZE = 7;
    return words;
}

std::vector<int16_t> StartInMode(int16_t mode) {
    platform::Options options;
    options.idleLimitSeconds = 1e9;
    platform::StartForTests(options);
    ResetLibrarySettings();
    int16_t maxX, maxY, maxColour;
    std::string extension;
    SetGraphicsValues(mode, maxX, maxY, maxColour, extension);
    return GlyphSet(mode);
}

void BM_DrawImageText(benchmark::State& state) {
    const std::vector<int16_t> set = StartInMode(static_cast<int16_t>(state.range(0)));
    const std::string text = "SCORE  12040";
    for (auto _ : state) {
        DrawImageText(text, 156, 187, set);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

}  // namespace

BENCHMARK(BM_DrawImageText)->Arg(1)->Arg(7)->Arg(5)->ArgName("mode");
BENCHMARK_MAIN();
