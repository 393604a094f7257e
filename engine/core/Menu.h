// A group of menu items that takes touches for them. A touch that lands on
// an enabled, visible item is claimed (and swallowed): the item shows its
// press, follows the touch from item to item, and is activated when the touch
// is released inside it. A disabled menu takes no touches; its actions still
// run, so a disabled menu can slide away. One touch at a time.
#pragma once

#include <optional>

#include "engine/core/Input.h"
#include "engine/core/Layer.h"
#include "engine/core/MenuItem.h"

namespace engine {

class Menu : public Layer {
  public:
    static RefPtr<Menu> create();
    // Window-sized, at (0, 0), enabled; listens for touches.
    Menu();

    const char* typeName() const override { return "Menu"; }

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }

    // The topmost enabled, visible item child under the point, or null.
    MenuItem* itemAt(Vec2 world) const;
    TouchListener& touchListener() { return *listener_; }

  protected:
    ~Menu() override = default;

  private:
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void touchCancelled(const Touch& touch);
    void endPress();

    bool enabled_ = true;
    RefPtr<TouchListener> listener_;
    std::optional<int> trackedTouch_;
    RefPtr<MenuItem> pressed_;
};

}  // namespace engine
