// A number asked for over a picture that stays as it was: the line input with
// the screen put back after every reply.
#include <algorithm>
#include <memory>

#include "platform/core_state.h"
#include "platform/number_reply.h"
#include "platform/platform.h"

namespace platform {

int16_t InputNumberOverScreen(const std::string& prompt, int16_t lowest, int16_t highest) {
    ScreenRecord& s = ScreenState();
    // The pixels, the character grid and the cursor as the first reply finds
    // them; nothing else of the screen changes while a line is typed.
    const auto before = std::make_unique<ScreenRecord>(s);
    // On the last row the refusal goes above the prompt, so that neither scrolls.
    const int redoRow = std::min(s.row, s.textRows - 1);
    bool refused = false;
    for (;;) {
        if (refused) {
            LocateText(redoRow, 1);
            PrintTextNoBreak(RedoMessage);
            LocateText(redoRow + 1, 1);
        }
        const std::optional<int16_t> value = ParseNumberReply(InputLine(prompt));
        s = *before;
        if (value && *value >= lowest && *value <= highest) return *value;
        refused = true;
    }
}

}  // namespace platform
