// Where frames go: a window on the desktop, or an offscreen renderer for a
// headless run. Owns the SDL window (if any) and the renderer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/render/Renderer.h"

struct SDL_Window;

namespace desktop {

struct PixelSize {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

// The window size shown on a monitor whose usable area is `usable`: the
// requested size, or scaled down with its aspect ratio kept until it fits
// (with room for the title bar).
PixelSize fitToMonitor(PixelSize requested, PixelSize usable);

class Display {
  public:
    // A window titled `title` of `size` pixels (scaled down to fit the
    // monitor); null with the reason in `error` when SDL has no display.
    static std::unique_ptr<Display> openWindow(
        const std::string& title, PixelSize size, std::string& error,
        engine::RendererKind renderer = engine::RendererKind::Accelerated);
    // A resizable high-density window that takes the size its host gives it
    // and follows it: a browser page's canvas, sized by the page.
    static std::unique_ptr<Display> openHostSizedWindow(
        const std::string& title, std::string& error,
        engine::RendererKind renderer = engine::RendererKind::Accelerated);
    // An offscreen output of `size` pixels.
    static std::unique_ptr<Display> openOffscreen(
        PixelSize size, std::string& error,
        engine::RendererKind renderer = engine::RendererKind::Accelerated);

    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    ~Display();

    engine::Renderer& renderer() { return *renderer_; }
    // Null when headless.
    SDL_Window* window() const { return window_; }
    // The frame's size in pixels (a window's drawable size).
    PixelSize pixelSize() const;
    void setTitle(const std::string& title);

  private:
    Display() = default;
    static std::unique_ptr<Display> open(const std::string& title, PixelSize size,
                                         std::uint32_t flags, std::string& error,
                                         engine::RendererKind renderer);

    SDL_Window* window_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
};

}  // namespace desktop
