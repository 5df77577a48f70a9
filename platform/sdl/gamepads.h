// Gamepads in the window: SDL's game controllers, plugged in before or during
// a run, their buttons and directions handed over as the keys the programs
// already read. A held direction repeats as a held key does.
#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "platform/keyboard/pad_mapping.h"

namespace platform::sdl {

using ::platform::DirectionHold;
using ::platform::DirectionKey;
using ::platform::DpadDirection;
using ::platform::PadContext;
using ::platform::PadDirection;
using ::platform::StickDirection;

// The key a press of SDL's button means; "" for buttons that mean nothing.
std::string ButtonKey(SDL_GameControllerButton button, PadContext context);

class Gamepads {
   public:
    // Starts SDL's game controller support; without it there are no pads.
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Whether the event was a pad's; the keys its buttons mean are added to `keys`.
    bool Handle(const SDL_Event& event, PadContext context, std::vector<std::string>& keys);
    // After a batch of events: the directions they changed, and the repeats of
    // held directions that are due. A pad's axes and d-pad buttons report one
    // at a time, so a diagonal is only told once the whole batch is in.
    void Settle(double now, size_t unreadKeys, std::vector<std::string>& keys);
    size_t Count() const { return pads_.size(); }

   private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        bool dpad[4] = {};  // up, down, left, right
        int stickX = 0, stickY = 0;
        bool moved = false;
        DirectionHold hold;
        PadDirection Direction() const;
    };
    void Open(int deviceIndex);
    void Close(SDL_JoystickID id);

    bool started_ = false;
    std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace platform::sdl
