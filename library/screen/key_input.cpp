#include <cmath>

#include "library/files/text_routines.h"
#include "library/screen/push_buttons.h"
#include "library/settings/settings.h"
#include "platform/clock/clock.h"
#include "platform/keyboard/keyboard.h"

namespace library {

std::string ReadKeyOrButton() {
    // Capitals apply to the whole text, the scan code of an extended key
    // included: a scan code among the small letters reads as another key.
    const std::string key = Capitals(platform::InKey());
    if (key.empty()) return key;

    const int16_t entry = FindRegion(-1, -1, key);
    if (entry == 0) return key;
    const std::string name = RegionTable().entries[static_cast<size_t>(entry)].Name;
    if (LibrarySettings().MOVEPUSHBUTTONS == 1) {
        ShowButtonPressed(name, 1);
        WaitSeconds(0.1f);
        ShowButtonPressed(name, 0);
    }
    return name;
}

void FlushKeyboard() {
    for (int i = 0; i < 20; ++i) platform::InKey();
}

void WaitSeconds(float seconds) {
    if (std::isnan(seconds)) return;
    const float target = platform::Timer() + seconds;
    // The clock falls back to 0 at midnight: a wait that runs into the new
    // day ends there instead of waiting a whole day.
    for (;;) {
        const float now = platform::Timer();
        if (now >= target || now < 1.0f) return;
    }
}

}  // namespace library
