// Gamepads in a running program's window, on SDL's display-less video driver
// with SDL's virtual joystick as the pad: each button and direction arrives
// as its key, pads come and go while the program runs, and a pad pulled out
// while a direction is held leaves nothing held.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "library/settings/settings.h"
#include "platform/backend.h"
#include "platform/clock/clock.h"
#include "platform/keyboard/keyboard.h"
#include "platform/program/program.h"

// The X, D-Bus and sound libraries that SDL loads keep some allocations for
// the life of the process; the leak checker would count them against every
// test here.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

using namespace library;

namespace {

const std::string Enter = "\r";

// What the program bodies below saw, kept for the test to check.
struct Seen {
    std::vector<std::string> keys;
    bool ready = true;
};
Seen& Findings() {
    static Seen seen;
    return seen;
}

int RunInWindow(void (*body)(), bool gamepads = true) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The display-less window never has the focus that a pad's presses need.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    Findings() = Seen{};
    char name[] = "tumbix";
    char* argv[] = {name, nullptr};
    const platform::ProgramInfo info{"tumbix", "test", "2.1", gamepads, {}};
    return platform::RunProgram(1, argv, info, body);
}

// The program's two ways of reading keys: a key poll after another (a menu,
// a question) or one poll a tick with the tick's pause between (play).
enum class Reading { WaitingForKey, Playing };

// Reads keys for a while, keeping each that arrives.
void ReadFor(double seconds, Reading reading) {
    const double until = platform::ElapsedSeconds() + seconds;
    while (platform::ElapsedSeconds() < until) {
        const std::string key = platform::InKey();
        if (!key.empty()) Findings().keys.push_back(key);
        if (reading == Reading::Playing) platform::Sleep(0.04);
    }
}

// Reads until `count` more keys came (or a generous time passed) and no
// further one follows at once.
void ReadKeys(size_t count, Reading reading) {
    const size_t want = Findings().keys.size() + count;
    const double until = platform::ElapsedSeconds() + 5;
    while (Findings().keys.size() < want && platform::ElapsedSeconds() < until)
        ReadFor(0.01, reading);
    ReadFor(0.05, reading);
}

// A virtual pad laid out as a game controller, as the backend sees it once
// it has opened it; the program keeps polling while it waits.
class VirtualPad {
   public:
    VirtualPad() {
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                           SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index_ < 0) return;
        id_ = SDL_JoystickGetDeviceInstanceID(index_);
        joystick_ = SDL_JoystickOpen(index_);
        const double until = platform::ElapsedSeconds() + 5;
        while (!SDL_GameControllerFromInstanceID(id_) && platform::ElapsedSeconds() < until)
            platform::InKey();
        if (!Opened()) Findings().ready = false;
    }
    ~VirtualPad() { Unplug(); }

    bool Opened() const { return SDL_GameControllerFromInstanceID(id_) != nullptr; }
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    }
    void Axis(SDL_GameControllerAxis axis, int value) {
        SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(value));
    }
    void Unplug() {
        if (!joystick_) return;
        SDL_JoystickClose(joystick_);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id_) SDL_JoystickDetachVirtual(i);
        joystick_ = nullptr;
    }

   private:
    int index_ = -1;
    SDL_JoystickID id_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

// Each button pressed and let go, in both ways of reading; the last means
// nothing.
const SDL_GameControllerButton Buttons[] = {
    SDL_CONTROLLER_BUTTON_A,           SDL_CONTROLLER_BUTTON_B,     SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_X,           SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER};

void PressEveryButton() {
    VirtualPad pad;
    for (Reading reading : {Reading::WaitingForKey, Reading::Playing}) {
        // The backend tells the two ways apart by the reads before a press.
        ReadFor(0.1, reading);
        for (SDL_GameControllerButton button : Buttons) {
            pad.Button(button, true);
            if (button == SDL_CONTROLLER_BUTTON_LEFTSHOULDER)
                ReadFor(0.2, reading);
            else
                ReadKeys(1, reading);
            pad.Button(button, false);
            ReadFor(0.02, reading);
        }
    }
}

TEST(GamepadWindow, EachButtonArrivesAsItsKey) {
    ASSERT_EQ(RunInWindow(&PressEveryButton), 0);
    ASSERT_TRUE(Findings().ready) << "the backend did not open the virtual pad";
    // The shoulder button means nothing, so each round has six keys.
    EXPECT_EQ(Findings().keys, (std::vector<std::string>{Enter, "x", "y", "n", Enter, "?",  //
                                                         " ", "x", "y", "n", "p", "?"}));
}

// The d-pad's four buttons and their pairs, then the stick.
void PushEveryDirection() {
    VirtualPad pad;
    const SDL_GameControllerButton up = SDL_CONTROLLER_BUTTON_DPAD_UP,
                                   down = SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                   left = SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                                   right = SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    const std::vector<std::vector<SDL_GameControllerButton>> presses = {
        {up}, {down}, {left}, {right}, {up, right}, {down, right}, {down, left}, {up, left}};
    for (const auto& press : presses) {
        for (SDL_GameControllerButton button : press) pad.Button(button, true);
        ReadKeys(1, Reading::Playing);
        for (SDL_GameControllerButton button : press) pad.Button(button, false);
        ReadFor(0.02, Reading::Playing);
    }
    const int far = 30000, part = 23000;
    const std::vector<std::pair<int, int>> stick = {{0, -far},    {part, -part}, {far, 0},
                                                    {part, part}, {0, far},      {-part, part},
                                                    {-far, 0},    {-part, -part}};
    for (const auto& [x, y] : stick) {
        pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, x);
        pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, y);
        ReadKeys(1, Reading::Playing);
        pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
        pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
        ReadFor(0.02, Reading::Playing);
    }
}

TEST(GamepadWindow, EachDirectionArrivesAsItsKey) {
    ASSERT_EQ(RunInWindow(&PushEveryDirection), 0);
    ASSERT_TRUE(Findings().ready) << "the backend did not open the virtual pad";
    // A diagonal's two buttons or axes report one after the other, yet the
    // diagonal comes alone.
    EXPECT_EQ(Findings().keys,
              (std::vector<std::string>{KeyUp, KeyDown, KeyLeft, KeyRight, KeyPgUp, KeyPgDn, KeyEnd,
                                        KeyHome,  // the d-pad
                                        KeyUp, KeyPgUp, KeyRight, KeyPgDn, KeyDown, KeyEnd, KeyLeft,
                                        KeyHome}));
}

// A pad plugged in while the program runs works; pulled out, it is gone; a
// second one plugged in afterwards works too.
void PlugUnplugAndPlugAgain() {
    {
        VirtualPad first;
        first.Button(SDL_CONTROLLER_BUTTON_B, true);
        ReadKeys(1, Reading::WaitingForKey);
        first.Unplug();
        ReadFor(0.2, Reading::WaitingForKey);
    }
    VirtualPad second;
    second.Button(SDL_CONTROLLER_BUTTON_Y, true);
    ReadKeys(1, Reading::WaitingForKey);
}

TEST(GamepadWindow, PadsComeAndGoWhileTheProgramRuns) {
    ASSERT_EQ(RunInWindow(&PlugUnplugAndPlugAgain), 0);
    ASSERT_TRUE(Findings().ready) << "the backend did not open the virtual pad";
    EXPECT_EQ(Findings().keys, (std::vector<std::string>{"x", "y"}));
}

// In play, a held direction keeps pushing; the pad pulled out in mid-push
// stops it at once.
size_t heldKeys = 0;
void UnplugWhileHeld() {
    VirtualPad pad;
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    ReadFor(0.8, Reading::Playing);
    heldKeys = Findings().keys.size();
    pad.Unplug();
    ReadFor(0.6, Reading::Playing);
}

TEST(GamepadWindow, APadPulledOutInMidGameLeavesNoKeyHeld) {
    ASSERT_EQ(RunInWindow(&UnplugWhileHeld), 0);
    ASSERT_TRUE(Findings().ready) << "the backend did not open the virtual pad";
    EXPECT_GE(heldKeys, 4u) << "a held direction should repeat";
    for (const std::string& key : Findings().keys) EXPECT_EQ(key, KeyRight);
    EXPECT_LE(Findings().keys.size(), heldKeys + 1) << "keys came after the pad was pulled out";
}

void PressInTheEditor() {
    // The pad exists and SDL reports it; the backend does not listen.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    SDL_Joystick* joystick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    ReadFor(0.2, Reading::WaitingForKey);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_UP, 1);
    ReadFor(0.3, Reading::WaitingForKey);
    if (joystick) SDL_JoystickClose(joystick);
    if (index >= 0) SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    Findings().ready = index >= 0;
}

TEST(GamepadWindow, AProgramThatTakesNoPadIgnoresIt) {
    ASSERT_EQ(RunInWindow(&PressInTheEditor, false), 0);
    ASSERT_TRUE(Findings().ready) << "no virtual pad";
    EXPECT_TRUE(Findings().keys.empty());
}

}  // namespace
