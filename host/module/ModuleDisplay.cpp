#include "host/module/ModuleDisplay.h"

#include <SDL.h>

namespace module_loop {
namespace {

// A phone's shape: 540 x 960 gives the 640 x 1136 design size.
constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;
// Until the game sets its own.
constexpr engine::Size kInitialDesign{640.f, 1136.f};

#ifdef __ANDROID__
constexpr Uint32 kWindowFlags = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_ALLOW_HIGHDPI;
#else
constexpr Uint32 kWindowFlags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif

}  // namespace

std::unique_ptr<ModuleDisplay> ModuleDisplay::open(const std::string& title, std::string& error) {
    // The host owns the process's signals.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<ModuleDisplay> display(new ModuleDisplay());
    engine::Renderer::prepareWindowAttributes();
    display->window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         kWindowWidth, kWindowHeight, kWindowFlags);
    if (display->window_ == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    display->renderer_ = engine::Renderer::createForWindow(display->window_, kInitialDesign);
    if (!display->renderer_) {
        error = "cannot draw into the window";
        return nullptr;
    }
    return display;
}

ModuleDisplay::~ModuleDisplay() {
    renderer_.reset();  // before the window it draws into
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
}

engine::Size ModuleDisplay::windowSize() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace module_loop
