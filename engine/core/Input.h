// Input events and the listeners that nodes attach to receive them.
// Touches arrive one by one (each finger separately) in window design units;
// keys arrive as engine key codes, of which the game checks only the back key.
#pragma once

#include <functional>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Node;

// The engine's escape/back key code (Escape on the desktop).
inline constexpr int kKeyBack = 6;

struct Touch {
    int id = 0;
    Vec2 location;          // now
    Vec2 previousLocation;  // at the previous event of this touch
    Vec2 startLocation;     // where it began
};

// One-by-one touch listener. A listener that returns true from onTouchBegan
// claims the touch and receives its moved / ended / cancelled events. Touches
// are offered in draw order (what is drawn on top first); a swallowing
// listener that claims a touch keeps it from every listener after it.
class TouchListener final : public Ref {
  public:
    static RefPtr<TouchListener> create() { return make<TouchListener>(); }

    std::function<bool(const Touch&)> onTouchBegan;
    std::function<void(const Touch&)> onTouchMoved;
    std::function<void(const Touch&)> onTouchEnded;
    std::function<void(const Touch&)> onTouchCancelled;

    bool swallowsTouches() const { return swallows_; }
    void setSwallowTouches(bool on) { swallows_ = on; }

    // Offered each touch before the listeners of its node's descendants (a
    // scrolling list sees touches that land on its rows' buttons). When it
    // swallows, the touch still reaches those descendants but nothing drawn
    // below the node. It can take a claimed touch over with
    // InputDispatcher::takeOverTouch.
    bool precedesDescendants() const { return precedes_; }
    void setPrecedesDescendants(bool on) { precedes_ = on; }

    // The node this listener is attached to, or null.
    Node* node() const { return node_; }

  private:
    friend class Node;
    bool swallows_ = false;
    bool precedes_ = false;
    Node* node_ = nullptr;
};

// Receives key releases while its node is in the running scene, shown and
// not paused. Every such listener gets every key, topmost first.
class KeyListener final : public Ref {
  public:
    static RefPtr<KeyListener> create() { return make<KeyListener>(); }

    std::function<void(int keyCode)> onKeyReleased;

    Node* node() const { return node_; }

  private:
    friend class Node;
    Node* node_ = nullptr;
};

}  // namespace engine
