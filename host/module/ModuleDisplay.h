// The module's window: the whole screen on a phone, elsewhere a window of a
// phone's shape (540 x 960 pixels, resizable). Drawn with GL where the
// driver has it, else in software. SDL's video stays up until the process
// ends (a GL driver loses track of its memory when it is unloaded).
#pragma once

#include <memory>
#include <string>

#include "engine/render/Renderer.h"

struct SDL_Window;

namespace module_loop {

class ModuleDisplay {
  public:
    // Null with the reason in `error` when no window can be made.
    static std::unique_ptr<ModuleDisplay> open(const std::string& title, std::string& error);
    ~ModuleDisplay();
    ModuleDisplay(const ModuleDisplay&) = delete;
    ModuleDisplay& operator=(const ModuleDisplay&) = delete;

    SDL_Window* window() const { return window_; }
    engine::Renderer& renderer() { return *renderer_; }
    // The window's size in window points, which the game's design size
    // follows at the start.
    engine::Size windowSize() const;

  private:
    ModuleDisplay() = default;

    SDL_Window* window_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
};

}  // namespace module_loop
