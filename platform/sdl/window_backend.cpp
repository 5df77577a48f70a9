// The desktop backend: real time, the window, the keyboard and the speaker.
#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <thread>

#include "platform/backend.h"
#include "platform/core_state.h"
#include "platform/keyboard/key_repeat.h"
#include "platform/sdl/gamepads.h"
#include "platform/sdl/key_translation.h"
#include "platform/sdl/quiet_standard_error.h"
#include "platform/sdl/speaker_device.h"
#include "platform/sdl/window_display.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// Polls that find no key in a row before the backend starts to rest between
// them: a program waiting for a key then sleeps, a game that reads one key a
// tick never does.
constexpr int IdlePollsBeforeRest = 4;
constexpr int RestMilliseconds = 4;
// After a longer idle spell the rests last up to a display refresh; input
// still wakes the program at once.
constexpr int IdlePollsBeforeLongRest = 50;
// After about a second of nothing the program is waiting for a key: it sleeps
// this long between looks, less when a script line is due sooner. Input and
// window events still wake it at once, and a program only polling draws
// nothing new, so the window shows all there is.
constexpr int IdlePollsBeforeDeepRest = 100;
constexpr int DeepRestMilliseconds = 100;
// The window is looked after this often while the program only reads the clock.
constexpr double ClockReadPumpSeconds = 0.005;
// A long run of nothing but clock reads is a busy wait on the clock; it gets a
// millisecond's rest now and then. The calibration loop still counts hundreds
// of thousands of reads a second.
constexpr int ClockReadsBeforeRest = 2000;
constexpr int ClockReadsBetweenRests = 500;

// Window events after which the window's picture must be drawn anew.
bool RedrawsWindow(Uint8 windowEvent) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            return true;
        default:
            return false;
    }
}

double LocalTimeOfDay() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    double fraction =
        std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(seconds))
            .count();
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

std::string Title(const char* programName) {
    std::string title = programName ? programName : "tumbix";
    for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return title;
}

class WindowBackend final : public Backend {
   public:
    // A replayed recording starts at the time of day it was recorded at.
    explicit WindowBackend(const Options& options)
        : start_(Clock::now()),
          timeOfDay_(options.recordedClock ? options.clockStart : LocalTimeOfDay()) {}
    ~WindowBackend() override {
        gamepads_.reset();
        speaker_.reset();
        display_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    bool Open(const Options& options, const char* programName, std::string& error) {
        display_ = std::make_unique<sdl::WindowDisplay>();
        if (!display_->Open(Title(programName), options.scale, options.fullscreen, error))
            return false;
        SDL_StartTextInput();
        speaker_ = std::make_unique<sdl::SpeakerDevice>(programName ? programName : "tumbix");
        if (options.gamepads) gamepads_ = std::make_unique<sdl::Gamepads>();
        return true;
    }

    Micros ElapsedMicros() override {
        return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start_).count();
    }
    double TimeOfDayAtStart() override { return timeOfDay_; }

    Micros OnPoll(bool keyFound, Micros nextLineDue) override {
        // A program that polls again without waiting between is waiting for a key.
        padContext_ = lastStepWasPoll_ ? sdl::PadContext::WaitingForKey : sdl::PadContext::Playing;
        lastStepWasPoll_ = true;
        clockReads_ = 0;
        idlePolls_ = keyFound ? 0 : idlePolls_ + 1;
        PumpEvents();
        if (idlePolls_ >= IdlePollsBeforeDeepRest) {
            DeepRest(nextLineDue);
        } else {
            display_->Present(Seconds());
            if (idlePolls_ >= IdlePollsBeforeLongRest)
                RestFor(std::max(RestMilliseconds,
                                 static_cast<int>(display_->RefreshInterval() * 1000)));
            else if (idlePolls_ >= IdlePollsBeforeRest)
                RestFor(RestMilliseconds);
        }
        return ElapsedMicros();
    }

    Micros OnClockRead() override {
        ++clockReads_;
        if (clockReads_ >= ClockReadsBeforeRest &&
            (clockReads_ - ClockReadsBeforeRest) % ClockReadsBetweenRests == 0) {
            RestFor(1);
            return ElapsedMicros();
        }
        const Micros now = ElapsedMicros();
        if (SecondsFromMicros(now) - lastPump_ < ClockReadPumpSeconds) return now;
        PumpEvents();
        display_->Present(SecondsFromMicros(now));
        return ElapsedMicros();
    }

    Micros WaitUntil(Micros t) override {
        lastStepWasPoll_ = false;
        padContext_ = sdl::PadContext::Playing;
        idlePolls_ = 0;
        clockReads_ = 0;
        const double until = SecondsFromMicros(t);
        for (;;) {
            PumpEvents();
            double now = Seconds();
            // Presenting may wait for the display's refresh; a short wait (a
            // tone played in the foreground) must not overrun for it.
            if (until - now > display_->LookCost() + 0.001) display_->Present(now);
            const Micros after = ElapsedMicros();
            double remaining = until - SecondsFromMicros(after);
            if (remaining <= 0) return after;
            if (remaining > 0.002) {
                // Wake for input at once, and in time for the next refresh.
                double slice = std::min(remaining - 0.001, display_->RefreshInterval());
                WaitForEvent(std::max(1, static_cast<int>(slice * 1000)));
            } else {
                std::this_thread::sleep_for(std::chrono::duration<double>(remaining));
            }
        }
    }

    void QueueTone(double frequency, double soundSeconds, double totalSeconds) override {
        speaker_->Queue(synth::SpeakerTone{frequency, soundSeconds, totalSeconds}, Seconds());
    }

    void ModeChanged() override { display_->Invalidate(); }

   private:
    double Seconds() { return SecondsFromMicros(ElapsedMicros()); }

    void RestFor(int milliseconds) {
        WaitForEvent(milliseconds);
        display_->Present(Seconds());
    }

    // Looks at the frame at most once a refresh as the other rests do, then
    // sleeps until input, a window event or the script's next line.
    void DeepRest(Micros nextLineDue) {
        display_->Present(Seconds());
        int milliseconds = DeepRestMilliseconds;
        if (nextLineDue != NoDeadline) {
            const Micros left = nextLineDue - ElapsedMicros();
            if (left < Micros{DeepRestMilliseconds} * 1000)
                milliseconds = static_cast<int>(std::max<Micros>(left / 1000, 1));
        }
        if (WaitForEvent(milliseconds)) display_->Present(Seconds());
    }

    // Sleeps until an event arrives or the time is up, and handles the event;
    // true when one came.
    bool WaitForEvent(int milliseconds) {
        SDL_Event event;
        if (!SDL_WaitEventTimeout(&event, milliseconds)) return false;
        Handle(event);
        PumpEvents();
        return true;
    }

    void PumpEvents() {
        lastPump_ = Seconds();
        SDL_Event event;
        while (SDL_PollEvent(&event)) Handle(event);
        HandlePads(nullptr);
    }

    // The pads' keys for the event; with none, for the batch of events before.
    bool HandlePads(const SDL_Event* event) {
        if (!gamepads_) return false;
        std::vector<std::string> keys;
        const bool handled = event && gamepads_->Handle(*event, padContext_, keys);
        if (!event) gamepads_->Settle(Seconds(), UnreadKeys(), keys);
        for (const std::string& key : keys) PushKey(key);
        return handled;
    }

    void Handle(const SDL_Event& event) {
        if (HandlePads(&event)) return;
        switch (event.type) {
            case SDL_QUIT:
                RequestClose();
                break;
            case SDL_KEYDOWN: {
                if (sdl::IsFullscreenToggle(event.key.keysym)) {
                    if (!event.key.repeat) display_->ToggleFullscreen();
                    break;
                }
                const bool takes = TakesKeyDown(keyRepeat_, event.key.repeat != 0, UnreadKeys());
                std::string key = sdl::TranslateKeyDown(event.key.keysym);
                if (takes && !key.empty()) PushKey(key);
                break;
            }
            case SDL_TEXTINPUT:
                if (!TakesTextInput(keyRepeat_, UnreadKeys())) break;
                for (const std::string& key : sdl::TranslateTextInput(event.text.text))
                    PushKey(key);
                break;
            case SDL_WINDOWEVENT:
                if (RedrawsWindow(event.window.event)) display_->Invalidate();
                break;
            default:
                break;
        }
    }

    static size_t UnreadKeys() { return KeyboardState().keys.size(); }

    Clock::time_point start_;
    double timeOfDay_;
    std::unique_ptr<sdl::WindowDisplay> display_;
    std::unique_ptr<sdl::SpeakerDevice> speaker_;
    std::unique_ptr<sdl::Gamepads> gamepads_;
    bool lastStepWasPoll_ = false;
    sdl::PadContext padContext_ = sdl::PadContext::Playing;
    int idlePolls_ = 0;
    long clockReads_ = 0;
    double lastPump_ = -1;
    KeyRepeatRecord keyRepeat_;
};

void NoWindow(const char* programName, const char* reason) {
    std::fprintf(stderr,
                 "%s: cannot open a window (%s).\n"
                 "Is there a display? Run with --headless to play a script without one.\n",
                 programName, reason);
}

}  // namespace

std::unique_ptr<Backend> MakeWindowBackend(const Options& options, const char* programName) {
    const char* name = programName ? programName : "tumbix";
    // Sharp pixels whatever scaling the renderer does for the letterbox copy.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    int started = 0;
    {
        sdl::QuietStandardError quiet;
        started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    if (started != 0) {
        NoWindow(name, SDL_GetError());
        return nullptr;
    }
    // With no display SDL falls back to drivers that draw nowhere; a window
    // nobody can see is no window, unless they were asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool invisible =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                   std::strcmp(driver, "evdev") == 0);
    if (invisible && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        NoWindow(name, "no display found");
        return nullptr;
    }
    auto backend = std::make_unique<WindowBackend>(options);
    std::string error;
    if (!backend->Open(options, name, error)) {
        NoWindow(name, error.c_str());
        return nullptr;
    }
    return backend;
}

}  // namespace platform
