// The shipped image sets as the platform draws them: every block and glyph
// lands on the screen with exactly the colours of its source letters.
#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/screen/screen.h"
#include "support/test_support.h"
#include "tools/assets/compile_sources.h"

namespace {

using assets::Mode;

// One mode under two numberings: mode picks the compiled image sets and source colours, screenMode
// is what SetScreenMode takes. Both must mean the same mode, or the drawn pixels are compared with
// another mode's colours.
struct ModeCase {
    Mode mode;
    int screenMode;
};

class ShippedPicturesDraw : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ShippedPicturesDraw, AsTheirSourceLettersSay) {
    const ModeCase& c = GetParam();
    // Static, so modes tested in one process share a single compilation of the sources.
    static const assets::CompiledAssets compiled = assets::CompileSources(TUMBIX_DATA_DIR);
    platform::StartForTests();
    platform::SetScreenMode(c.screenMode);
    struct Set {
        const assets::Words& words;
        int count, size;
        bool glyphs;
    };
    int m = static_cast<int>(c.mode);
    const Set sets[] = {{compiled.blockSets[m], assets::BlockPictures, 7, false},
                        {compiled.glyphSets[m], assets::GlyphPictures, 8, true}};
    for (const Set& set : sets) {
        // The first word of a set is the number of words each picture takes. Picture n starts at
        // word n * skip, so picture 1 begins at word skip and the stretch before it, which holds
        // this count, is never drawn.
        size_t skip = static_cast<size_t>(set.words[0]);
        for (int n = 1; n <= set.count; ++n) {
            // Without this, pixels left by the previous picture could pass for ones that the
            // current picture failed to draw.
            platform::ClearScreen();
            platform::PutPicture(10, 20,
                                 std::span<const int16_t>(set.words).subspan(n * skip, skip),
                                 platform::PutAction::Pset);
            const assets::LetterPicture& source =
                set.glyphs ? *compiled.glyphs.glyphs[n] : *compiled.catalogue.blocks[n].picture;
            // One colour per pixel, row by row: in a block, x 2 and y 3 is entry 3 * 7 + 2 = 23.
            std::vector<uint8_t> colours = assets::ColourNumbers(source, compiled.colours, c.mode);
            for (int y = 0; y < set.size; ++y)
                for (int x = 0; x < set.size; ++x)
                    ASSERT_EQ(platform::GetPixel(10 + x, 20 + y), colours[y * set.size + x])
                        << (set.glyphs ? "glyph " : "block ") << n << " at " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllModes, ShippedPicturesDraw,
                         ::testing::Values(ModeCase{Mode::Cga, 1}, ModeCase{Mode::Ega, 7},
                                           ModeCase{Mode::Vga, 5}),
                         [](const auto& info) {
                             return std::string(assets::LayoutOf(info.param.mode).extension);
                         });

}  // namespace
