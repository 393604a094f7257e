// The view the game draws into: its name (the window title on the desktop)
// and its frame size in pixels, the size of the screen as the host reports
// it before any design size is set. The game creates the view at launch when
// the engine has none yet and derives its design size from the frame size.
//
// One view per process. Header-only: two names and a size need no library.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Geometry.h"

namespace engine {

class View {
  public:
    // The view, or null until one is created.
    static View* current() { return slot().get(); }
    // Creates the view named `name` and makes it current; when a view exists
    // already it is returned unchanged.
    static View& create(std::string name) {
        std::unique_ptr<View>& view = slot();
        if (!view) {
            view.reset(new View(std::move(name)));
        }
        return *view;
    }
    // Drops the view (tests, a host that runs several sessions).
    static void resetInstance() { slot().reset(); }

    // The host's screen in pixels; the view's frame size follows it, also
    // when it is set before the view exists. Sizes that are not positive are
    // ignored.
    static void setScreenSize(Size pixels) {
        if (pixels.width > 0.f && pixels.height > 0.f) {
            screen() = pixels;
        }
    }
    static Size screenSize() { return screen(); }

    const std::string& name() const { return name_; }
    Size frameSize() const { return screen(); }

  private:
    explicit View(std::string name) : name_(std::move(name)) {}

    static std::unique_ptr<View>& slot() {
        static std::unique_ptr<View> view;
        return view;
    }
    // A phone screen until the host says otherwise.
    static Size& screen() {
        static Size size{640.f, 1136.f};
        return size;
    }

    std::string name_;
};

}  // namespace engine
