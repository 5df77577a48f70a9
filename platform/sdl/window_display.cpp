#include "platform/sdl/window_display.h"

#include <algorithm>
#include <cstring>

#include "platform/backend.h"
#include "platform/screen/screen.h"
#include "platform/sdl/frame_fit.h"
#include "platform/sdl/window_icon.h"

namespace platform::sdl {

namespace {

// Room left on the desktop for the window's frame and the desktop's panels.
constexpr int DesktopMarginWidth = 32;
constexpr int DesktopMarginHeight = 96;

int DefaultScale() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 2;
    return LargestScale(usable.w - DesktopMarginWidth, usable.h - DesktopMarginHeight);
}

int RendererIndex(const char* name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
    }
    return -1;
}

// Whether the renderer is OpenGL carried out on the processor (Mesa's
// llvmpipe, softpipe or swrast).
bool EmulatesGraphicsCard(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    constexpr unsigned int GlRenderer = 0x1F01;
    const char* name = reinterpret_cast<const char*>(getString(GlRenderer));
    if (!name) return false;
    for (const char* emulator : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (std::strstr(name, emulator)) return true;
    return false;
}

void ShowIcon(SDL_Window* window) {
    const WindowIcon& icon = WindowIconState();
    if (icon.size <= 0 || !icon.rgb) return;
    // SDL copies the pixels; the surface only lends them.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(icon.rgb), icon.size,
                                           icon.size, 24, icon.size * 3, SDL_PIXELFORMAT_RGB24);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace

WindowDisplay::~WindowDisplay() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

bool WindowDisplay::Open(const std::string& title, int scale, bool fullscreen, std::string& error) {
    if (scale <= 0) scale = DefaultScale();
    int width = DisplayWidth(320) * scale;
    int height = DisplayHeight(320) * scale;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    ShowIcon(window_);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && EmulatesGraphicsCard(renderer_)) {
        // OpenGL drawn by the processor (a virtual display, a machine without
        // a graphics driver) costs far more than SDL's own software renderer
        // for a picture that is already scaled.
        SDL_DestroyRenderer(renderer_);
        // Its window surface must not be an OpenGL texture in turn.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, RendererIndex("software"), 0);
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) {
        error = SDL_GetError();
        return false;
    }
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
        refreshInterval_ = 1.0 / mode.refresh_rate;
    SDL_SetWindowMinimumSize(window_, DisplayWidth(320), DisplayHeight(320));
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
    return true;
}

void WindowDisplay::ToggleFullscreen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    stale_ = true;
}

void WindowDisplay::Present(double now) {
    // Looking costs a copy of the frame, so it is done once a refresh; a little
    // slack lets a wait that wakes just before the refresh still show.
    if (!stale_ && lastCheck_ >= 0 && now - lastCheck_ < refreshInterval_ - 0.001) return;
    lastCheck_ = now;
    Uint64 started = SDL_GetPerformanceCounter();
    Look();
    double cost = static_cast<double>(SDL_GetPerformanceCounter() - started) /
                  static_cast<double>(SDL_GetPerformanceFrequency());
    // The slowest recent look counts, fading slowly, so one quick look after
    // a slow one does not let a wait overrun.
    lookCost_ = std::max(cost, lookCost_ * 0.95);
}

bool WindowDisplay::FramePixel(int windowX, int windowY, int& x, int& y) const {
    int outputWidth = 0, outputHeight = 0, windowWidth = 0, windowHeight = 0;
    if (shown_.width <= 0 || shown_.height <= 0 ||
        SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) != 0)
        return false;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    if (windowWidth <= 0 || windowHeight <= 0) return false;
    const FitRect fit = FitFrame(shown_.width, outputWidth, outputHeight);
    if (fit.width <= 0 || fit.height <= 0) return false;
    // High-density screens draw more output pixels than the window has points.
    const int64_t outX = int64_t{windowX} * outputWidth / windowWidth;
    const int64_t outY = int64_t{windowY} * outputHeight / windowHeight;
    x = static_cast<int>(
        std::clamp<int64_t>((outX - fit.x) * shown_.width / fit.width, 0, shown_.width - 1));
    y = static_cast<int>(
        std::clamp<int64_t>((outY - fit.y) * shown_.height / fit.height, 0, shown_.height - 1));
    return true;
}

void WindowDisplay::Look() {
    // The text screen is drawn from its cells and the palette: while they are
    // as shown, so is the frame, and it need not be drawn to tell. That draw
    // was most of what a program waiting for a key on the text screen cost.
    if (!stale_ && shown_.text && ScreenMode() == 0 && shown_.SameTextScreen()) return;
    FrameView frame = CurrentFrame();
    if (!frame.pixels || frame.width <= 0 || frame.height <= 0) return;
    if (!shown_.Take(frame, stale_)) return;
    stale_ = false;
    Draw();
}

void WindowDisplay::Draw() {
    int outputWidth = 0;
    int outputHeight = 0;
    if (SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) != 0) return;
    FitRect fit = FitFrame(shown_.width, outputWidth, outputHeight);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (fit.width > 0 && fit.height > 0) {
        if (!texture_ || textureWidth_ != fit.width || textureHeight_ != fit.height) {
            if (texture_) SDL_DestroyTexture(texture_);
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, fit.width, fit.height);
            textureWidth_ = texture_ ? fit.width : 0;
            textureHeight_ = texture_ ? fit.height : 0;
        }
        if (texture_) {
            // The scaling is done here rather than by the renderer, so every
            // renderer shows the same pixels: each window pixel shows the frame
            // pixel nearest to its centre.
            uint32_t colours[256] = {};
            for (size_t i = 0; i < 256 && 3 * i + 2 < shown_.palette.size(); ++i)
                colours[i] = 0xFF000000u | (uint32_t{shown_.palette[3 * i]} << 16) |
                             (uint32_t{shown_.palette[3 * i + 1]} << 8) | shown_.palette[3 * i + 2];
            std::vector<int> columns = SampleMap(shown_.width, fit.width);
            std::vector<int> rows = SampleMap(shown_.height, fit.height);
            void* target = nullptr;
            int pitch = 0;
            if (SDL_LockTexture(texture_, nullptr, &target, &pitch) == 0) {
                auto* bytes = static_cast<uint8_t*>(target);
                for (int y = 0; y < fit.height; ++y) {
                    auto* line =
                        reinterpret_cast<uint32_t*>(bytes + static_cast<size_t>(y) * pitch);
                    if (y > 0 && rows[y] == rows[y - 1]) {
                        std::memcpy(line, bytes + static_cast<size_t>(y - 1) * pitch,
                                    static_cast<size_t>(fit.width) * 4);
                        continue;
                    }
                    const uint8_t* source =
                        shown_.pixels.data() + static_cast<size_t>(rows[y]) * shown_.width;
                    for (int x = 0; x < fit.width; ++x) line[x] = colours[source[columns[x]]];
                }
                SDL_UnlockTexture(texture_);
                SDL_Rect where{fit.x, fit.y, fit.width, fit.height};
                SDL_RenderCopy(renderer_, texture_, nullptr, &where);
            }
        }
    }
    SDL_RenderPresent(renderer_);
}

}  // namespace platform::sdl
