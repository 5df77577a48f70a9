// The configuration line: any TUMBIX.CFG (empty, binary, long, words in any
// place), with or without a command line, a high-score file and write
// protection, and any typed menu answers.
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "library/settings/settings.h"
#include "library/settings/startup_options.h"
#include "library/settings/title_screen.h"

using namespace library;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    uint8_t choice = input.Byte();
    std::vector<std::string> arguments;
    if (choice & 1) arguments.push_back("menus");
    fuzz::StartFresh(1.0, "", arguments);
    ResetLibraryStart();
    int16_t mode = static_cast<int16_t>(static_cast<int8_t>(input.Byte()));
    int16_t sound = static_cast<int16_t>(static_cast<int8_t>(input.Byte()));
    std::string configuration = input.Part();
    std::string keys = input.Rest();
    if (!(choice & 2)) fuzz::WriteInputFile("TUMBIX.CFG", configuration);
    if (choice & 4) fuzz::WriteInputFile("TUMBIX.HSC", "A\r\n3\r\nB\r\n2\r\nC\r\n1\r\nD\r\n0\r\n");
    fuzz::Guarded([&] {
        ApplySettingCommand((choice & 8) ? "WriteProtected YES" : "WriteProtected NO");
        fuzz::QueueKeys(keys);
        ChooseStartupOptions("TUMBIX", mode, sound, static_cast<int16_t>((choice >> 4) & 1));
        // After the menus the choices are real ones and, without write
        // protection, the file holds exactly them.
        if (choice & 3) {
            if (mode != 1 && mode != 7 && mode != 5) std::abort();
            if (sound < 0 || sound > 2) std::abort();
            if (!(choice & 8)) {
                static const char* const Graphics[] = {"", "CGA", "", "", "", "VGA", "", "EGA"};
                static const char* const Sounds[] = {"NONE", "SPEAKER", "SOUND BLASTER"};
                std::string line = std::string(Graphics[mode]) + " " + Sounds[sound] + "\r\n";
                if (fuzz::ReadInputFile("TUMBIX.CFG") != line) std::abort();
            }
        }
    });
    return 0;
}
