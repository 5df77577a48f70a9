// A number asked for over a picture that stays as it was: the line input with
// the screen put back after every reply, also when a close ends the asking.
#include "library/screen/number_prompt.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "platform/keyboard/keyboard.h"
#include "platform/screen/screen.h"
#include "platform/text/text.h"

namespace library {

using platform::LocateText;
using platform::ParseNumberReply;
using platform::PrintTextNoBreak;
using platform::ReadReplyLine;
using platform::RedoMessage;

namespace {

// Asks until a reply is a number from `lowest` to `highest`; nothing when
// `untilClosed` and a close is asked for meanwhile.
std::optional<int16_t> AskOverScreen(const std::string& prompt, int16_t lowest, int16_t highest,
                                     bool untilClosed) {
    // The pixels, the character grid and the cursor as the first reply finds
    // them; nothing else of the screen changes while a line is typed.
    const platform::SavedScreen before = platform::SaveScreen();
    // On the last row the refusal goes above the prompt, so that neither scrolls.
    const int redoRow = std::min(platform::TextRow(), platform::TextRowCount() - 1);
    bool refused = false;
    for (;;) {
        if (refused) {
            LocateText(redoRow, 1);
            PrintTextNoBreak(RedoMessage);
            LocateText(redoRow + 1, 1);
        }
        const std::optional<std::string> reply = ReadReplyLine(prompt, untilClosed);
        platform::RestoreScreen(before);
        if (!reply) return std::nullopt;
        const std::optional<int16_t> value = ParseNumberReply(*reply);
        if (value && *value >= lowest && *value <= highest) return value;
        refused = true;
    }
}

}  // namespace

int16_t InputNumberOverScreen(const std::string& prompt, int16_t lowest, int16_t highest) {
    return *AskOverScreen(prompt, lowest, highest, false);
}

bool InputNumberUnlessClosed(const std::string& prompt, int16_t& value) {
    const std::optional<int16_t> number = AskOverScreen(prompt, std::numeric_limits<int16_t>::min(),
                                                        std::numeric_limits<int16_t>::max(), true);
    if (!number) return false;
    value = *number;
    return true;
}

}  // namespace library
