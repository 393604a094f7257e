// Routes touches and keys to the listeners attached to the nodes of the
// running scene, in draw order: what is drawn on top is asked first. A node
// that is hidden (or has a hidden ancestor), paused or outside the running
// scene receives nothing; a listener whose node becomes so while it holds a
// touch gets that touch cancelled.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Node.h"

namespace engine {

class InputDispatcher {
  public:
    void touchBegan(Node& root, int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id);
    // Cancels every touch in progress (the scene is changing).
    void cancelAllTouches();
    bool isTracking(int id) const;

    // Leaves the touch to `listener` alone: every other listener holding it
    // gets it cancelled. Does nothing unless `listener` holds the touch.
    void takeOverTouch(int id, const TouchListener& listener);

    void keyReleased(Node& root, int keyCode);
    // True when a listener used the key.
    bool keyPressed(Node& root, int keyCode);

  private:
    struct ActiveTouch {
        Touch touch;
        std::vector<RefPtr<TouchListener>> holders;
    };
    struct Candidate {
        RefPtr<TouchListener> listener;
        std::size_t subtreeEnd = 0;  // for listeners that precede descendants
    };

    ActiveTouch* find(int id);
    ActiveTouch take(int id);
    void collectTouchListeners(Node& node, Vec2 location);
    void collectKeyListeners(Node& node);
    // The key listeners of `root` in dispatch order, collected before any is called.
    std::vector<RefPtr<KeyListener>> keyTargets(Node& root);
    // Delivers the end of a touch to its holders (cancelled when `ended` is false).
    void finish(int id, Vec2 location, bool ended);

    std::vector<ActiveTouch> active_;
    std::vector<Candidate> candidates_;
    std::vector<RefPtr<KeyListener>> keyTargets_;
};

}  // namespace engine
