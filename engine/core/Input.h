// Input events and the listeners that nodes attach to receive them.
// Touches arrive one by one (each finger separately) in window design units;
// keys arrive as engine key codes: the back key on its release, and the
// commands of keyboard and gamepad play on their press (and on repeats).
#pragma once

#include <functional>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Node;

// The engine's escape/back key code (Escape on the desktop), sent on release.
inline constexpr int kKeyBack = 6;

// Commands of keyboard and gamepad play, sent on press and again on each
// repeat. The host maps its keys and buttons onto them (README's key table).
inline constexpr int kKeyUp = 100;  // arrow, d-pad, stick
inline constexpr int kKeyDown = 101;
inline constexpr int kKeyLeft = 102;
inline constexpr int kKeyRight = 103;
inline constexpr int kKeyNext = 104;          // Tab
inline constexpr int kKeyPrevious = 105;      // Shift+Tab
inline constexpr int kKeyActivate = 106;      // Enter, Space, gamepad A
inline constexpr int kKeyCancel = 107;        // gamepad B: closes what is open
inline constexpr int kKeyPagePrevious = 108;  // Page Up, left shoulder
inline constexpr int kKeyPageNext = 109;      // Page Down, right shoulder
inline constexpr int kKeyHint = 110;          // H, gamepad X
inline constexpr int kKeyPause = 111;         // P, gamepad Start
inline constexpr int kKeyClear = 112;         // 0, Backspace, Delete
inline constexpr int kKeyUndo = 113;          // Ctrl+Z, gamepad Y
inline constexpr int kKeyRedo = 114;          // Ctrl+Y, Ctrl+Shift+Z
inline constexpr int kKeyHelp = 115;          // F1, gamepad Back
inline constexpr int kKeyOther = 116;         // any other key the host passes on
// Digits 1 to 4 choose colours 0 to 3: kKeyColour + colour.
inline constexpr int kKeyColour = 120;
inline constexpr int kColourKeys = 4;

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

// Receives keys while its node is in the running scene, shown and not
// paused. Every such listener gets every released key, topmost first. A
// pressed key goes topmost first until a listener returns true (it used it).
class KeyListener final : public Ref {
  public:
    static RefPtr<KeyListener> create() { return make<KeyListener>(); }

    std::function<void(int keyCode)> onKeyReleased;
    std::function<bool(int keyCode)> onKeyPressed;

    Node* node() const { return node_; }

  private:
    friend class Node;
    Node* node_ = nullptr;
};

}  // namespace engine
