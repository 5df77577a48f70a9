#include "platform/sdl/gamepads.h"

#include <array>
#include <cmath>

#include "platform/keyboard/key_names.h"
#include "platform/sdl/quiet_standard_error.h"

namespace platform::sdl {

namespace {

// Half the stick's travel: well clear of where a stick rests, and of the
// wobble of a thumb that only means to hold it still.
constexpr double StickDeadZone = 16384;

// Clockwise from up, as the stick's angle turns; the names are the script's.
constexpr std::array<const char*, 9> DirectionKeyNames = {"",     "Up",  "PgUp", "Right", "PgDn",
                                                          "Down", "End", "Left", "Home"};

struct ButtonMeaning {
    SDL_GameControllerButton button;
    const char* playing;  // script key names
    const char* waiting;
};

// South spends the first stock in play and is Enter everywhere else (the
// title screen, the questions, the name entry, message boxes); Start pauses
// in play and so also ends the pause. North and west answer YES/NO boxes.
constexpr std::array<ButtonMeaning, 6> ButtonMeanings = {{
    {SDL_CONTROLLER_BUTTON_A, "Space", "Enter"},
    {SDL_CONTROLLER_BUTTON_B, "x", "x"},
    {SDL_CONTROLLER_BUTTON_Y, "y", "y"},
    {SDL_CONTROLLER_BUTTON_X, "n", "n"},
    {SDL_CONTROLLER_BUTTON_START, "p", "Enter"},
    {SDL_CONTROLLER_BUTTON_BACK, "?", "?"},
}};

constexpr SDL_GameControllerButton DpadButtons[4] = {
    SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT};

int DpadIndex(Uint8 button) {
    for (int i = 0; i < 4; ++i)
        if (DpadButtons[i] == button) return i;
    return -1;
}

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

std::string ButtonKey(SDL_GameControllerButton button, PadContext context) {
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

PadDirection Gamepads::Pad::Direction() const {
    const PadDirection pressed = DpadDirection(dpad[0], dpad[1], dpad[2], dpad[3]);
    return pressed != PadDirection::None ? pressed : StickDirection(stickX, stickY);
}

Gamepads::Gamepads() {
    QuietStandardError quiet;
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

Gamepads::~Gamepads() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
    pads_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::Open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // SDL reports the pads present at the start once more; one of them is enough.
    if (pads_.count(id) != 0) {
        SDL_GameControllerClose(controller);
        return;
    }
    pads_[id].controller = controller;
}

void Gamepads::Close(SDL_JoystickID id) {
    auto pad = pads_.find(id);
    if (pad == pads_.end()) return;
    SDL_GameControllerClose(pad->second.controller);
    // What it held goes with it: nothing repeats for a pad that is gone.
    pads_.erase(pad);
}

bool Gamepads::Handle(const SDL_Event& event, PadContext context, std::vector<std::string>& keys) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            if (started_) Open(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Close(event.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto pad = pads_.find(event.cbutton.which);
            if (pad == pads_.end()) return true;
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            const int dpad = DpadIndex(event.cbutton.button);
            if (dpad >= 0) {
                pad->second.dpad[dpad] = down;
                pad->second.moved = true;
            } else if (down) {
                const std::string key =
                    ButtonKey(static_cast<SDL_GameControllerButton>(event.cbutton.button), context);
                if (!key.empty()) keys.push_back(key);
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto pad = pads_.find(event.caxis.which);
            if (pad == pads_.end()) return true;
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                pad->second.stickX = event.caxis.value;
            else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                pad->second.stickY = event.caxis.value;
            else
                return true;
            pad->second.moved = true;
            return true;
        }
        case SDL_CONTROLLERDEVICEREMAPPED:
        case SDL_CONTROLLERTOUCHPADDOWN:
        case SDL_CONTROLLERTOUCHPADMOTION:
        case SDL_CONTROLLERTOUCHPADUP:
        case SDL_CONTROLLERSENSORUPDATE:
            return true;
        default:
            return false;
    }
}

void Gamepads::Settle(double now, size_t unreadKeys, std::vector<std::string>& keys) {
    for (auto& [id, pad] : pads_) {
        std::string key;
        if (pad.moved) key = pad.hold.Change(pad.Direction(), now);
        pad.moved = false;
        if (key.empty()) key = pad.hold.Due(now, unreadKeys + keys.size());
        if (!key.empty()) keys.push_back(key);
    }
}

}  // namespace platform::sdl
