#include "host/desktop/app/Display.h"

#include <SDL.h>
#include <SDL_image.h>  // the window icon

#include <algorithm>  // std::max
#include <cstdint>
#include <cstdlib>  // std::getenv
#include <cstring>  // std::strcmp

#include "host/desktop/app/StartupTrace.h"
#include "host/desktop/app/Verbosity.h"

namespace desktop {
namespace {

// Title bar and window frame, which the usable area does not leave room for.
constexpr int kDecorationAllowance = 48;
// A design size until the game chooses its own at launch.
constexpr engine::Size kInitialDesign{640.f, 1136.f};

// SDL falls back to drivers that show nothing when no display is there; a
// window on one of them is only wanted when SDL_VIDEODRIVER asks for it.
bool hasVisibleDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) {
        return false;
    }
    const bool invisible =
        std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
    return !invisible || std::getenv("SDL_VIDEODRIVER") != nullptr;
}

// SDL's video and events, quiet while the drivers probe; false with the
// reason in `error` when no display can show a window. `glReady` tells
// whether the GL library is loaded for an accelerated renderer.
bool startVideo(std::string& error, engine::RendererKind renderer, bool& glReady) {
    glReady = false;
    bool videoUp = false;
    {
        LibraryChatterMuted muted;  // the video drivers' probing
        videoUp = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    if (!videoUp) {
        error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    traceStep("video");
    if (!hasVisibleDisplay()) {
        error = "no display";
        return false;
    }
    if (renderer == engine::RendererKind::Accelerated) {
        // Kept loaded; fails quietly where there is no GL.
        glReady = SDL_GL_LoadLibrary(nullptr) == 0;
        traceStep("gl-library");
    }
    return true;
}

}  // namespace

PixelSize fitToMonitor(PixelSize requested, PixelSize usable) {
    const std::int64_t roomW = usable.width;
    const std::int64_t roomH = usable.height - kDecorationAllowance;
    const std::int64_t w = requested.width;
    const std::int64_t h = requested.height;
    if (w <= 0 || h <= 0 || roomW <= 0 || roomH <= 0 || (w <= roomW && h <= roomH)) {
        return requested;
    }
    // Whole-number arithmetic, so that a side that just fits is not cut by rounding.
    if (roomW * h <= roomH * w) {
        return {static_cast<int>(roomW),
                static_cast<int>(std::max<std::int64_t>(1, h * roomW / w))};
    }
    return {static_cast<int>(std::max<std::int64_t>(1, w * roomH / h)), static_cast<int>(roomH)};
}

std::vector<WindowRect> connectedDisplays() {
    std::vector<WindowRect> displays;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0) {
            displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
        }
    }
    return displays;
}

std::unique_ptr<Display> Display::openWindow(const std::string& title, const WindowRequest& request,
                                             std::string& error, engine::RendererKind renderer) {
    bool glReady = false;
    if (!startVideo(error, renderer, glReady)) {
        return nullptr;
    }
    WindowRect place{static_cast<int>(SDL_WINDOWPOS_CENTERED),
                     static_cast<int>(SDL_WINDOWPOS_CENTERED), request.size.width,
                     request.size.height};
    // A window made for GL from the start: SDL's GL renderer would otherwise
    // destroy the window and make it again, mapped twice.
    Uint32 flags =
        SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | (glReady ? Uint32{SDL_WINDOW_OPENGL} : 0U);
    const std::optional<WindowState> saved =
        request.savedStateFolder ? loadWindowState(*request.savedStateFolder, connectedDisplays())
                                 : std::nullopt;
    if (saved) {
        place = saved->rect;
        flags |= saved->maximized ? Uint32{SDL_WINDOW_MAXIMIZED} : 0U;
        flags |= saved->fullscreen ? Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP} : 0U;
    } else if (SDL_Rect usable; SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        const PixelSize fitted = fitToMonitor(request.size, {usable.w, usable.h});
        place.width = fitted.width;
        place.height = fitted.height;
    }
    return createWindow(title, place, flags, error, renderer);
}

std::unique_ptr<Display> Display::openHostSizedWindow(const std::string& title, std::string& error,
                                                      engine::RendererKind renderer) {
    bool glReady = false;
    if (!startVideo(error, renderer, glReady)) {
        return nullptr;
    }
    // Any size: the host's (the canvas's size on the page) wins.
    const WindowRect place{static_cast<int>(SDL_WINDOWPOS_CENTERED),
                           static_cast<int>(SDL_WINDOWPOS_CENTERED), 1, 1};
    return createWindow(title, place,
                        SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI, error,
                        renderer);
}

std::unique_ptr<Display> Display::createWindow(const std::string& title, WindowRect place,
                                               std::uint32_t flags, std::string& error,
                                               engine::RendererKind renderer) {
    // Video stays up until the process ends, as for offscreen output: the GL
    // driver loses track of its memory when it is unloaded.
    std::unique_ptr<Display> display(new Display());
    engine::Renderer::prepareWindowAttributes();
    display->window_ =
        SDL_CreateWindow(title.c_str(), place.x, place.y, place.width, place.height, flags);
    if (display->window_ == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    traceStep("window");
    display->normalRect_ = place;
    display->noteWindowPlace();
    display->renderer_ =
        engine::Renderer::createForWindow(display->window_, kInitialDesign, renderer);
    traceStep("renderer");
    if (!display->renderer_) {
        error = "cannot draw into the window";
        return nullptr;
    }
    return display;
}

std::unique_ptr<Display> Display::openOffscreen(PixelSize size, std::string& error,
                                                engine::RendererKind renderer) {
    std::unique_ptr<Display> display(new Display());
    display->renderer_ =
        engine::Renderer::createOffscreen(size.width, size.height, kInitialDesign, renderer);
    if (!display->renderer_) {
        error = "cannot make an offscreen renderer";
        return nullptr;
    }
    return display;
}

Display::~Display() {
    renderer_.reset();  // before the window it draws into
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
}

PixelSize Display::pixelSize() const {
    return {renderer_->outputWidth(), renderer_->outputHeight()};
}

PixelSize Display::designShape() const {
    if (window_ == nullptr) {
        return pixelSize();
    }
    return {normalRect_.width, normalRect_.height};
}

void Display::setTitle(const std::string& title) {
    if (window_ != nullptr) {
        SDL_SetWindowTitle(window_, title.c_str());
    }
}

bool Display::setIcon(const std::string& pngPath) {
    SDL_Surface* icon = window_ != nullptr ? IMG_Load(pngPath.c_str()) : nullptr;
    if (icon == nullptr) {
        return false;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
    return true;
}

void Display::toggleFullscreen() {
    if (window_ == nullptr) {
        return;
    }
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_, fullscreen ? 0U : Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP});
}

void Display::noteWindowPlace() {
    if (window_ == nullptr) {
        return;
    }
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0) {
        return;
    }
    SDL_GetWindowPosition(window_, &normalRect_.x, &normalRect_.y);
    SDL_GetWindowSize(window_, &normalRect_.width, &normalRect_.height);
    // A window is placed by its frame's corner but reports its inside's.
    int top = 0;
    int left = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0) {
        normalRect_.x -= left;
        normalRect_.y -= top;
    }
}

WindowState Display::windowState() {
    noteWindowPlace();
    const Uint32 flags = window_ != nullptr ? SDL_GetWindowFlags(window_) : 0U;
    return {normalRect_, (flags & SDL_WINDOW_MAXIMIZED) != 0, (flags & SDL_WINDOW_FULLSCREEN) != 0};
}

}  // namespace desktop
