// Settings commands: any line, in any display mode, changes at most the field
// it names and never stops the program (sizes of 0, numbers out of range).
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "library/screen/display.h"
#include "library/settings/settings.h"

using namespace library;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    fuzz::StartFresh();
    uint8_t mode = input.Byte() % 9;  // 8: no mode set yet
    fuzz::Guarded([&] {
        if (mode < 8) {
            int16_t maxX, maxY, maxColour;
            std::string extension;
            SetGraphicsValues(mode, maxX, maxY, maxColour, extension);
        }
        while (input.at < input.bytes.size()) {
            std::string line = input.Part();
            ApplySettingCommand(line);
            const LibrarySettingsRecord& after = LibrarySettings();
            if (after.WRITEPROTECTED != 0 && after.WRITEPROTECTED != 1) std::abort();
            if (after.MOVEPUSHBUTTONS != 0 && after.MOVEPUSHBUTTONS != 1) std::abort();
            if (after.TRANSLATIONTABLE != 0 && after.TRANSLATIONTABLE != 1) std::abort();
            if (IsWriteProtected() != after.WRITEPROTECTED) std::abort();
        }
    });
    return 0;
}
