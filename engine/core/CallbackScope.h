// Marks that engine code is running a callback (an action's call back, a
// schedule, an update, a touch or key handler, a menu handler). While any
// such callback runs, nodes removed from the tree are parked rather than
// freed, and released when the outermost callback returns; so a callback
// may remove its node, its node's parent or a whole screen and still use them
// until it returns.
#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Node;

class CallbackScope {
  public:
    CallbackScope() noexcept;
    ~CallbackScope();
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;

    static bool active() noexcept;
    // Keeps `node` until the outermost callback returns (or drops it now when
    // no callback runs).
    static void keepUntilReturn(RefPtr<Node> node);
};

}  // namespace engine
