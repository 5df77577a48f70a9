// A number asked for over a picture that stays as it was: the line input with
// the screen put back after every reply.
#include <algorithm>
#include <array>
#include <memory>

#include "platform/core_state.h"
#include "platform/number_reply.h"
#include "platform/platform.h"

namespace platform {

namespace {

// The pixels, the character grid and the cursor, as a reply found them.
struct ScreenSnapshot {
    std::array<uint8_t, FrameMaxWidth * FrameMaxHeight> pixels;
    std::array<uint8_t, TextMaxRows * TextMaxColumns> characters;
    std::array<uint8_t, TextMaxRows * TextMaxColumns> attributes;
    int row, column;
    bool wrapped;
};

void Take(const ScreenRecord& s, ScreenSnapshot& snapshot) {
    snapshot.pixels = s.pixels;
    snapshot.characters = s.characters;
    snapshot.attributes = s.attributes;
    snapshot.row = s.row;
    snapshot.column = s.column;
    snapshot.wrapped = s.wrapped;
}

void PutBack(ScreenRecord& s, const ScreenSnapshot& snapshot) {
    s.pixels = snapshot.pixels;
    s.characters = snapshot.characters;
    s.attributes = snapshot.attributes;
    s.row = snapshot.row;
    s.column = snapshot.column;
    s.wrapped = snapshot.wrapped;
}

}  // namespace

int16_t InputNumberOverScreen(const std::string& prompt, int16_t lowest, int16_t highest) {
    ScreenRecord& s = ScreenState();
    auto snapshot = std::make_unique<ScreenSnapshot>();
    Take(s, *snapshot);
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
        PutBack(s, *snapshot);
        if (value && *value >= lowest && *value <= highest) return *value;
        refused = true;
    }
}

}  // namespace platform
