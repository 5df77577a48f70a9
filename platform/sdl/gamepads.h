// Gamepads in the window: SDL's game controllers, plugged in before or during
// a run, their buttons and directions handed over as the keys the programs
// already read. A held direction repeats as a held key does.
#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

namespace platform::sdl {

// What the program is doing when a button is pressed: rolling the ball (it
// waits between its key reads, a tick at a time) or waiting for a key (it
// reads the keyboard again and again). Two buttons mean another key in each.
enum class PadContext { Playing, WaitingForKey };

enum class PadDirection { None, Up, UpRight, Right, DownRight, Down, DownLeft, Left, UpLeft };

PadDirection DpadDirection(bool up, bool down, bool left, bool right);
// From the left stick's axes (-32768 to 32767, y grows downwards); None in
// the middle, where a worn stick rests.
PadDirection StickDirection(int x, int y);
// The cursor or diagonal key that pushes the ball that way; "" for None.
std::string DirectionKey(PadDirection direction);
// The key a press of the button means; "" for buttons that mean nothing.
std::string ButtonKey(SDL_GameControllerButton button, PadContext context);

// A direction held on one pad: its key comes at once, and again while it is
// held, first after RepeatDelay and then every RepeatInterval, but only when
// the program has read the keys before it, so a held direction stops as soon
// as it is let go.
struct DirectionHold {
    static constexpr double RepeatDelay = 0.3;
    static constexpr double RepeatInterval = 0.04;
    PadDirection direction = PadDirection::None;
    double nextRepeat = 0;
    // The key a change to `now` brings ("" when it brings none).
    std::string Change(PadDirection to, double now);
    // The repeat that is due, or "".
    std::string Due(double now, size_t unreadKeys);
};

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
