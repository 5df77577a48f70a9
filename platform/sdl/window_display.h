// The program's window: shows the platform's frame, scaled and letterboxed,
// presented at most once per display refresh and only when something changed.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/screen/shown_frame.h"

namespace platform::sdl {

class WindowDisplay {
   public:
    WindowDisplay() = default;
    ~WindowDisplay();
    WindowDisplay(const WindowDisplay&) = delete;
    WindowDisplay& operator=(const WindowDisplay&) = delete;

    // Opens the window; false with `error` set when it cannot be opened.
    bool Open(const std::string& title, int scale, bool fullscreen, std::string& error);

    void ToggleFullscreen();
    // The window must be drawn anew (exposed, resized, mode changed).
    void Invalidate() { stale_ = true; }
    // Shows the current frame if it changed and a refresh has passed since the
    // last look; `now` in seconds of the program's clock.
    void Present(double now);
    double RefreshInterval() const { return refreshInterval_; }
    // About how long a look at the frame (and presenting it, vsync included)
    // takes, in seconds: a wait with less time left than this does not look.
    double LookCost() const { return lookCost_; }
    // The frame's pixel under a point of the window, in the window's own
    // coordinates as the mouse reports them (the letterbox counts as the
    // nearest edge); false before a frame was shown.
    bool FramePixel(int windowX, int windowY, int& x, int& y) const;

   private:
    void Look();  // presents the frame when it changed
    void Draw();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    double refreshInterval_ = 1.0 / 60;
    double lastCheck_ = -1;
    double lookCost_ = 0;
    bool stale_ = true;
    ShownFrame shown_;
};

}  // namespace platform::sdl
