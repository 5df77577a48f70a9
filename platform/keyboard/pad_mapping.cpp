#include "platform/keyboard/pad_mapping.h"

#include <array>
#include <cmath>

#include "platform/keyboard/key_names.h"

namespace platform {

namespace {

// Half the stick's travel: well clear of where a stick rests, and of the
// wobble of a thumb that only means to hold it still.
constexpr double StickDeadZone = 16384;

// Clockwise from up, as the stick's angle turns; the names are the script's.
constexpr std::array<const char*, 9> DirectionKeyNames = {"",     "Up",  "PgUp", "Right", "PgDn",
                                                          "Down", "End", "Left", "Home"};

struct ButtonMeaning {
    PadButton button;
    const char* playing;  // script key names
    const char* waiting;
};

// South spends the first stock in play and is Enter everywhere else (the
// title screen, the questions, the name entry, message boxes); Start pauses
// in play and so also ends the pause. North and west answer YES/NO boxes.
constexpr std::array<ButtonMeaning, 6> ButtonMeanings = {{
    {PadButton::South, "Space", "Enter"},
    {PadButton::East, "x", "x"},
    {PadButton::North, "y", "y"},
    {PadButton::West, "n", "n"},
    {PadButton::Start, "p", "Enter"},
    {PadButton::Back, "?", "?"},
}};

}  // namespace

PadDirection DpadDirection(bool up, bool down, bool left, bool right) {
    // Opposite sides pressed together cancel out.
    const int dy = (down ? 1 : 0) - (up ? 1 : 0);
    const int dx = (right ? 1 : 0) - (left ? 1 : 0);
    constexpr PadDirection Table[3][3] = {
        {PadDirection::UpLeft, PadDirection::Up, PadDirection::UpRight},
        {PadDirection::Left, PadDirection::None, PadDirection::Right},
        {PadDirection::DownLeft, PadDirection::Down, PadDirection::DownRight}};
    return Table[dy + 1][dx + 1];
}

PadDirection StickDirection(int x, int y) {
    if (std::hypot(static_cast<double>(x), static_cast<double>(y)) < StickDeadZone)
        return PadDirection::None;
    // Eight sectors of 45 degrees, the first centred on up.
    const double angle = std::atan2(static_cast<double>(x), static_cast<double>(-y));
    const int sector = static_cast<int>(std::lround(angle / (M_PI / 4))) & 7;
    return static_cast<PadDirection>(sector + 1);
}

std::string DirectionKey(PadDirection direction) {
    return KeyFromName(DirectionKeyNames[static_cast<size_t>(direction)]);
}

std::string ButtonKey(PadButton button, PadContext context) {
    for (const ButtonMeaning& meaning : ButtonMeanings)
        if (meaning.button == button)
            return KeyFromName(context == PadContext::Playing ? meaning.playing : meaning.waiting);
    return "";
}

std::string DirectionHold::Change(PadDirection to, double now) {
    if (to == direction) return "";
    direction = to;
    nextRepeat = now + RepeatDelay;
    return DirectionKey(to);
}

std::string DirectionHold::Due(double now, size_t unreadKeys) {
    if (direction == PadDirection::None || now < nextRepeat || unreadKeys > 0) return "";
    nextRepeat = now + RepeatInterval;
    return DirectionKey(direction);
}

}  // namespace platform
