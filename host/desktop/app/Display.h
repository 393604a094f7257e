// Where frames go: a window on the desktop, or an offscreen renderer for a
// headless run. Owns the SDL window (if any) and the renderer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/Renderer.h"
#include "host/desktop/app/WindowState.h"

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

// The bounds of every display SDL's video knows of.
std::vector<WindowRect> connectedDisplays();

class Display {
  public:
    // A resizable window titled `title`: with a saved state that a connected
    // display still shows, at its place and size, maximised or fullscreen as
    // it was; else of `size` pixels
    // (scaled down to fit the monitor), centred. Null with the reason in
    // `error` when SDL has no display.
    struct WindowRequest {
        PixelSize size;
        std::optional<std::string> savedStateFolder;  // WindowState.h; none: not restored
    };
    static std::unique_ptr<Display> openWindow(
        const std::string& title, const WindowRequest& request, std::string& error,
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
    // The shape the game's design size follows: a window's normal size (not
    // the maximised or fullscreen one), else the frame's size.
    PixelSize designShape() const;
    void setTitle(const std::string& title);
    // The window's icon from a picture file; false when it cannot be read.
    bool setIcon(const std::string& pngPath);

    // Fullscreen on the window's display and back.
    void toggleFullscreen();
    // The window's state now, for the next start: the normal place is the
    // last one seen while neither maximised nor fullscreen.
    WindowState windowState();
    // After a window event: notes the normal place if the window is in it.
    void noteWindowPlace();

  private:
    Display() = default;
    // A window at `place` with SDL's window `flags`, video being up.
    static std::unique_ptr<Display> createWindow(const std::string& title, WindowRect place,
                                                 std::uint32_t flags, std::string& error,
                                                 engine::RendererKind renderer);

    SDL_Window* window_ = nullptr;
    WindowRect normalRect_;
    std::unique_ptr<engine::Renderer> renderer_;
};

}  // namespace desktop
