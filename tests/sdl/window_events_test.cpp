// The window backend inside a running program, on SDL's display-less video
// driver: keys typed into the window, closing it, real-time waits and the
// speaker's queue as the sound device receives it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "library/settings/settings.h"
#include "platform/backend.h"
#include "platform/clock/clock.h"
#include "platform/keyboard/keyboard.h"
#include "platform/pointer/pointer.h"
#include "platform/program/program.h"
#include "platform/speaker/speaker.h"
#include "sdl/tone_analysis.h"
#include "support/test_support.h"

using namespace library;

// The X, D-Bus and sound libraries that SDL loads keep some allocations for
// the life of the process; the leak checker would count them against every
// test here.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace {

// What the program bodies below saw; a body is a plain function, so it leaves
// its findings here for the test to check.
struct Seen {
    std::vector<std::string> keys;
    std::vector<platform::PointerEvent> pointer;
    bool closeRequested = false;
    bool ranPastClose = false;
    double foregroundSeconds = 0;
    double backgroundSeconds = 0;
    double waitSeconds = 0;
};
Seen& Findings() {
    static Seen seen;
    return seen;
}

int RunInWindow(void (*body)(), const std::string& audioFile = "") {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (audioFile.empty()) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    } else {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", audioFile.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "10", 1);
    }
    Findings() = Seen{};
    char name[] = "tumbix";
    char scale[] = "--scale";
    char one[] = "1";
    char* argv[] = {name, scale, one, nullptr};
    const platform::ProgramInfo info{"tumbix", "test", "2.1", false, {}};
    return platform::RunProgram(3, argv, info, body);
}

void PushKeyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    SDL_PushEvent(&event);
}

void PushText(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, text, sizeof event.text.text);
    SDL_PushEvent(&event);
}

// Reads keys until `count` have come or the time is up (generous: a loaded
// machine may take a while to start drawing the window).
void ReadKeys(size_t count, double seconds = 10) {
    double until = platform::ElapsedSeconds() + seconds;
    while (Findings().keys.size() < count && platform::ElapsedSeconds() < until) {
        std::string key = platform::InKey();
        if (!key.empty()) Findings().keys.push_back(key);
    }
}

void TypeIntoTheWindow() {
    PushKeyDown(SDLK_PAGEUP);
    PushText("a");
    PushKeyDown(SDLK_RETURN, KMOD_LALT);  // full screen, not a key
    PushKeyDown(SDLK_x, KMOD_LCTRL);
    PushText("Z");
    PushKeyDown(SDLK_F11);
    ReadKeys(5);
    ReadKeys(6, 0.2);  // and nothing after them
}

TEST(WindowEvents, KeysTypedIntoTheWindowReachTheProgram) {
    ASSERT_EQ(RunInWindow(&TypeIntoTheWindow), 0);
    EXPECT_EQ(Findings().keys,
              (std::vector<std::string>{KeyPgUp, "a", std::string(1, 24), "Z", KeyF11}));
}

// A held Right whose repeats all arrive before the program reads a key, then
// a distinct press, typed text and the repeat of a held character key.
void HoldRightThenType() {
    PushKeyDown(SDLK_RIGHT);
    for (int i = 0; i < 59; ++i) PushKeyDown(SDLK_RIGHT, KMOD_NONE, true);
    PushKeyDown(SDLK_LEFT);
    PushText("b");
    PushKeyDown(SDLK_PERIOD, KMOD_NONE, true);
    PushText(".");
    ReadKeys(3);
    ReadKeys(4, 0.2);
    // Into an empty buffer a repeat acts again.
    PushKeyDown(SDLK_RIGHT, KMOD_NONE, true);
    ReadKeys(4);
}

TEST(WindowEvents, RepeatsOfAHeldKeyDoNotPileUp) {
    ASSERT_EQ(RunInWindow(&HoldRightThenType), 0);
    EXPECT_EQ(Findings().keys, (std::vector<std::string>{KeyRight, KeyLeft, "b", KeyRight}));
}

void PushMouse(Uint32 type, int x, int y, Uint8 button = 0, int wheel = 0) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
    } else if (type == SDL_MOUSEWHEEL) {
        event.wheel.y = wheel;
        event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    } else {
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

// The window at scale 1 is 320 x 240 points, and shows the text screen's
// 640 x 400 pixels in all of it.
void UseTheMouse() {
    // The window maps its points to pixels once a frame has been shown.
    const double shown = platform::ElapsedSeconds() + 0.3;
    while (platform::ElapsedSeconds() < shown) platform::InKey();
    PushMouse(SDL_MOUSEMOTION, 160, 120);
    PushMouse(SDL_MOUSEBUTTONDOWN, 319, 239, SDL_BUTTON_LEFT);
    PushMouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_MIDDLE);  // not the program's
    PushMouse(SDL_MOUSEBUTTONUP, 0, 12, SDL_BUTTON_RIGHT);
    PushMouse(SDL_MOUSEWHEEL, 0, 0, 0, -2);
    const double until = platform::ElapsedSeconds() + 10;
    while (Findings().pointer.size() < 4 && platform::ElapsedSeconds() < until) {
        platform::InKey();
        platform::PointerEvent event;
        while (platform::TakePointerEvent(event, platform::KeysRead()))
            Findings().pointer.push_back(event);
    }
}

TEST(WindowEvents, TheMouseReachesTheProgramInThePixelsOfTheScreen) {
    ASSERT_EQ(RunInWindow(&UseTheMouse), 0);
    using platform::PointerAction;
    using platform::PointerButton;
    const auto& seen = Findings().pointer;
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].action, PointerAction::Move);
    EXPECT_EQ(seen[0].x, 320);
    EXPECT_EQ(seen[0].y, 200);
    EXPECT_EQ(seen[1].action, PointerAction::Press);
    EXPECT_EQ(seen[1].button, PointerButton::Left);
    EXPECT_EQ(seen[1].x, 638);
    EXPECT_EQ(seen[1].y, 398);
    EXPECT_EQ(seen[2].action, PointerAction::Release);
    EXPECT_EQ(seen[2].button, PointerButton::Right);
    EXPECT_EQ(seen[2].y, 20);
    EXPECT_EQ(seen[3].action, PointerAction::Wheel);
    EXPECT_EQ(seen[3].notches, -2);
    EXPECT_EQ(seen[3].x, 0);  // at the pointer
}

void CloseAndReport() {
    platform::SetCloseAction(platform::CloseAction::Report);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    double until = platform::ElapsedSeconds() + 10;
    while (!platform::CloseRequested() && platform::ElapsedSeconds() < until) platform::InKey();
    Findings().closeRequested = platform::CloseRequested();
}

void CloseAndEnd() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    ReadKeys(1, 10);
    Findings().ranPastClose = true;
}

TEST(WindowEvents, ClosingTheWindowIsTheProgramsWayOut) {
    // The editor asks before it ends ...
    EXPECT_EQ(RunInWindow(&CloseAndReport), 0);
    EXPECT_TRUE(Findings().closeRequested);
    // ... the game simply ends, as after "Exit To Dos" answered yes.
    EXPECT_EQ(RunInWindow(&CloseAndEnd), 0);
    EXPECT_FALSE(Findings().ranPastClose);
}

constexpr double Tick = 1 / 18.2;

void PlayStartOfLifeTune() {
    platform::Sleep(0.1);
    double start = platform::ElapsedSeconds();
    for (int i = 1; i <= 41; i += 10) platform::PlayTone(1600 - 30 * i, 0.1);
    platform::PlayTone(10000, 1);
    double afterForeground = platform::ElapsedSeconds();
    platform::PlayMusic("MB L64 O2 D");
    Findings().backgroundSeconds = platform::ElapsedSeconds() - afterForeground;
    Findings().foregroundSeconds = afterForeground - start;
    double beforeWait = platform::ElapsedSeconds();
    platform::Sleep(0.4);  // lets the device play out the queue
    Findings().waitSeconds = platform::ElapsedSeconds() - beforeWait;
}

TEST(WindowEvents, SpeakerQueueTimingAndTheSoundThatReachesTheDevice) {
    const testing_support::TempDir dir("speaker");
    std::string audio = dir + "/speaker.raw";
    ASSERT_EQ(RunInWindow(&PlayStartOfLifeTune, audio), 0);

    // Foreground tones hold the program for their length (a wait may wake
    // late, never early); the background note does not hold it.
    const double tune = 1.5 * Tick;
    EXPECT_GE(Findings().foregroundSeconds, tune);
    EXPECT_LT(Findings().foregroundSeconds, tune + 0.2);
    EXPECT_LT(Findings().backgroundSeconds, 0.05);
    EXPECT_GE(Findings().waitSeconds, 0.4);

    // The device got the tune: each pitch in turn, for its length. (That the
    // notes follow without gaps is the synthesiser's own test; a loaded machine
    // may wake the program late between them here.)
    std::ifstream in(audio, std::ios::binary);
    std::vector<float> samples;
    float sample;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
    const int rate = 48000;
    // Every note is eased in and out, so the notes are the stretches of
    // steady loudness between the dips at their edges.
    std::vector<std::pair<size_t, size_t>> notes = tone_analysis::LoudStretches(samples, 0.09);
    // The tune, then the background note: D in octave 2, a 64th at tempo
    // 120, sounding for 7/8 of it.
    const double pitches[] = {1570, 1270, 970, 670, 370, 10000, 294};
    const double seconds[] = {0.1 * Tick,
                              0.1 * Tick,
                              0.1 * Tick,
                              0.1 * Tick,
                              0.1 * Tick,
                              Tick,
                              240.0 / (64 * 120) * 7 / 8};
    ASSERT_EQ(notes.size(), 7u) << "the notes that reached the device";
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(pitches[i]);
        auto [from, to] = notes[static_cast<size_t>(i)];
        // The loud stretch is the note less about a millisecond of its edges.
        EXPECT_NEAR(static_cast<double>(to - from), seconds[i] * rate - 0.001 * rate, 16);
        double own = tone_analysis::PowerAt(samples, from, to, pitches[i], rate);
        for (int j = 0; j < 7; ++j) {
            // A stretch this short cannot tell apart pitches much closer than
            // two cycles over its length.
            if (std::fabs(pitches[j] - pitches[i]) < 2.0 * rate / static_cast<double>(to - from))
                continue;
            EXPECT_GT(own, 5 * tone_analysis::PowerAt(samples, from, to, pitches[j], rate))
                << "against " << pitches[j];
        }
    }
}

}  // namespace
