#include "platform/sdl/gamepads.h"

#include <array>

#include "platform/sdl/quiet_standard_error.h"

namespace platform::sdl {

namespace {

// SDL's buttons by their place on the pad.
struct PlacedButton {
    SDL_GameControllerButton button;
    PadButton place;
};
constexpr std::array<PlacedButton, 6> PlacedButtons = {{
    {SDL_CONTROLLER_BUTTON_A, PadButton::South},
    {SDL_CONTROLLER_BUTTON_B, PadButton::East},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::North},
    {SDL_CONTROLLER_BUTTON_X, PadButton::West},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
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

std::string ButtonKey(SDL_GameControllerButton button, PadContext context) {
    for (const PlacedButton& placed : PlacedButtons)
        if (placed.button == button) return ::platform::ButtonKey(placed.place, context);
    return "";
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
