// Runs one update step over a tree: first the actions, then the per-frame
// updates, then the one-shot schedules that came due, each pass over the
// running, unpaused nodes in tree order. Nodes added during a step start at
// the next one. Scratch buffers keep their capacity, so a step allocates
// nothing once the tree has settled.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace engine {

class Scheduler {
  public:
    void step(Node& root, double dt);

  private:
    void collect(Node& node);

    std::vector<RefPtr<Node>> nodes_;
    std::vector<RefPtr<Action>> actions_;
    std::vector<std::function<void()>> due_;
};

}  // namespace engine
