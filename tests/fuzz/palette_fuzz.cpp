// The palette file: any bytes (short, long, entries above 63, -1 entries)
// taken into the 256-colour palette.
#include "fuzz/fuzz_support.h"
#include "library/screen/display.h"
#include "platform/screen/screen.h"

using namespace library;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartFresh();
    fuzz::WriteInputFile("00000001.rgb",
                         std::string_view(reinterpret_cast<const char*>(data), size));
    fuzz::Guarded([] {
        int16_t maxX, maxY, maxColour;
        std::string extension;
        SetGraphicsValues(5, maxX, maxY, maxColour, extension);
        LoadPalette("00000001.rgb");
        platform::ScreenPaletteRgb();
    });
    return 0;
}
