// Dialog boxes: any message and any button text, in every mode (and before
// any mode is set), with any border width and colour. Most boxes close by
// time; the others get the typed keys and the idle limit as their way out.
#include <array>
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "library/screen/dialog_box.h"
#include "library/screen/dialog_layout.h"
#include "library/screen/display.h"
#include "library/screen/push_buttons.h"
#include "library/settings/settings.h"
#include "platform/screen/screen.h"

using namespace library;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    fuzz::StartFresh(0.5);
    uint8_t choice = input.Byte();
    int mode = choice % 9;  // 8: no mode set, the box picks its own
    bool waitForKey = (choice & 0x10) != 0;
    int form = (choice >> 5) % 4;
    int16_t colour = static_cast<int16_t>(static_cast<int8_t>(input.Byte()));
    int16_t border = static_cast<int16_t>(input.Byte() % 12) - 2;
    std::string message = input.Part();
    std::string buttons = input.Part();
    std::string keys = input.Rest();
    fuzz::Guarded([&] {
        if (mode < 8) {
            int16_t maxX, maxY, maxColour;
            std::string extension;
            SetGraphicsValues(static_cast<int16_t>(mode), maxX, maxY, maxColour, extension);
        }
        ApplySettingCommand("DLGBORDER " + std::to_string(border));
        if (choice & 0x80) ApplySettingCommand("MOVEPUSHBUTTONS YES");
        std::vector<uint8_t> before = platform::ScreenPixels();
        int16_t regions = RegionTable().RegionCount;
        fuzz::QueueKeys(keys);
        std::string result = "unchanged";
        if (!waitForKey) {
            GDialogBox3(message, buttons, result, colour, 0.05f);
            if (result != "unchanged") std::abort();  // a box closed by time leaves the result
        } else if (form == 0) {
            GDialogBox3(message, buttons, result, colour, 0);
        } else if (form == 1) {
            MessageBox(message, colour);
        } else if (form == 2) {
            AskYesNo(message, colour);
        } else {
            DialogBox(message, buttons, result, colour);
        }
        // The box leaves no trace: the screen (where every box fits the save
        // buffer) and the region table are as before. A line break inside a
        // text moves the print position as printing always does, and a last
        // piece after a bar that is wider than the box is written as it is;
        // such texts may write beside the box.
        bool fits = mode == 1 || mode == 2 || mode == 5 || mode == 7;
        bool breaks = (message + buttons).find_first_of("\r\n") != std::string::npos;
        int16_t width = DialogMessageWidth(message);
        for (const std::string& line : DialogLines(message, width))
            if (static_cast<int>(line.size()) > width - 2) breaks = true;
        fits = fits && !breaks;
        if (fits && platform::ScreenPixels() != before) std::abort();
        if (RegionTable().RegionCount != regions) std::abort();
    });
    return 0;
}
