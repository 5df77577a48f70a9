// The high-score file: any TUMBIX.HSC loaded at start (short, long names,
// huge or negative scores, binary bytes), then the title screen with any
// final score and any typed name.
#include <vector>

#include "fuzz/fuzz_support.h"
#include "library/screen/display.h"
#include "library/settings/high_score_file.h"
#include "library/settings/settings.h"
#include "library/settings/title_screen.h"

using namespace library;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    fuzz::StartFresh(4.0);
    ResetLibraryStart();
    uint8_t choice = input.Byte();
    int32_t score = 0;
    for (int i = 0; i < 4; ++i) score = static_cast<int32_t>((score << 8) | input.Byte());
    const std::string oldTable = input.Part();
    fuzz::WriteInputFile("TUMBIX.HSC", oldTable);
    fuzz::WriteInputFile("TUMBIX.INS", "PAGE\r\nWAIT\r\nLAST\r\n");
    std::string keys = input.Rest();
    std::vector<int16_t> glyphs(GlyphSetWords, 0);
    fuzz::Guarded([&] {
        if (choice & 1) ApplySettingCommand("WriteProtected YES");
        if (choice & 0x80) {
            int16_t calibration = 0;
            InitLibrary("TUMBIX", 2.1f, calibration, 1);
        } else {
            // The same load without a second of calibration, so that more
            // tables get tried.
            LibraryStart().familyName = "TUMBIX";
            LibraryStart().version = 2.1f;
            LoadHighScoreTable();
        }
        if (choice & 2) return;
        int16_t maxX, maxY, maxColour;
        std::string extension;
        SetGraphicsValues(5, maxX, maxY, maxColour, extension);
        fuzz::LoadGoodImageSet("GLYPHS.SET", (choice & 4) ? 90 : 255, 8, 8, glyphs);
        fuzz::QueueKeys(keys);
        TitleScreen(score, static_cast<int16_t>((choice >> 3) & 15) + 30, glyphs);
    });
    // A table the title screen saved must read back whole at the next start,
    // whatever name was typed into it.
    std::string saved;
    fuzz::Guarded([&] { saved = fuzz::ReadInputFile("TUMBIX.HSC"); });
    if (saved != oldTable) {
        fuzz::Guarded([&] {
            platform::StartForTests();
            fuzz::EnterWorkFolder();
            LoadHighScoreTable();
            saved.clear();
        });
        if (!saved.empty()) std::abort();
    }
    return 0;
}
