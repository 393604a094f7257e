#include "host/desktop/app/Display.h"

#include <SDL.h>

#include <algorithm>  // std::max
#include <cstdint>
#include <cstdlib>  // std::getenv
#include <cstring>  // std::strcmp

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

std::unique_ptr<Display> Display::openWindow(const std::string& title, PixelSize size,
                                             std::string& error, engine::RendererKind renderer) {
    return open(title, size, SDL_WINDOW_SHOWN, error, renderer);
}

std::unique_ptr<Display> Display::openHostSizedWindow(const std::string& title, std::string& error,
                                                      engine::RendererKind renderer) {
    // Any size: the host's (the canvas's size on the page) wins.
    return open(title, {1, 1}, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI,
                error, renderer);
}

std::unique_ptr<Display> Display::open(const std::string& title, PixelSize size,
                                       std::uint32_t flags, std::string& error,
                                       engine::RendererKind renderer) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    if (!hasVisibleDisplay()) {
        error = "no display";
        return nullptr;
    }
    SDL_GL_LoadLibrary(nullptr);  // kept loaded; fails quietly where there is no GL
    // Video stays up until the process ends, as for offscreen output: the GL
    // driver loses track of its memory when it is unloaded.
    std::unique_ptr<Display> display(new Display());
    SDL_Rect usable;
    if ((flags & SDL_WINDOW_RESIZABLE) == 0 && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        size = fitToMonitor(size, {usable.w, usable.h});
    }
    display->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
    if (display->window_ == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    display->renderer_ =
        engine::Renderer::createForWindow(display->window_, kInitialDesign, renderer);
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

void Display::setTitle(const std::string& title) {
    if (window_ != nullptr) {
        SDL_SetWindowTitle(window_, title.c_str());
    }
}

}  // namespace desktop
