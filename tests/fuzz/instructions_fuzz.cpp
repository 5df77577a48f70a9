// The instructions file: any TUMBIX.INS (no WAIT, many WAITs, long lines,
// more lines than rows, binary bytes), paged with any keys, on any grid.
#include <vector>

#include "fuzz/fuzz_support.h"
#include "library/screen/display.h"
#include "library/settings/instructions.h"
#include "library/settings/title_screen.h"

using namespace library;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    fuzz::StartFresh(1.0);
    ResetLibraryStart();
    uint8_t choice = input.Byte();
    fuzz::WriteInputFile("TUMBIX.INS", input.Part());
    std::string keys = input.Rest();
    std::vector<int16_t> glyphs(GlyphSetWords, 0);
    fuzz::Guarded([&] {
        LibraryStart().familyName = "TUMBIX";
        int16_t maxX, maxY, maxColour;
        std::string extension;
        SetGraphicsValues((choice & 1) ? 5 : 3, maxX, maxY, maxColour, extension);
        int size = 4 + (choice >> 1) % 12;  // grids from 79 x 49 down to 21 x 12 cells
        fuzz::LoadGoodImageSet("GLYPHS.SET", 255, size, size, glyphs);
        fuzz::QueueKeys(keys);
        for (int i = 0; i < 64; ++i) platform::PushKey(" ");
        ShowInstructions(glyphs);
    });
    return 0;
}
