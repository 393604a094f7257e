#include "engine/core/Scheduler.h"

#include "engine/core/CallbackScope.h"

namespace engine {

namespace {

bool canStep(const Node& node) {
    return node.isRunning() && !node.isPaused();
}

}  // namespace

void Scheduler::collect(Node& node) {
    if (node.hasWorkToStep()) {
        nodes_.emplace_back(&node);
    }
    for (const RefPtr<Node>& child : node.children()) {
        collect(*child);
    }
}

void Scheduler::step(Node& root, double dt) {
    nodes_.clear();
    collect(root);
    for (const RefPtr<Node>& node : nodes_) {
        if (canStep(*node)) {
            node->stepActions(dt, actions_);
        }
    }
    for (const RefPtr<Node>& node : nodes_) {
        if (canStep(*node) && node->isUpdateScheduled()) {
            const CallbackScope scope;
            node->update(static_cast<float>(dt));
        }
    }
    for (const RefPtr<Node>& node : nodes_) {
        if (canStep(*node)) {
            node->stepTimers(dt, due_);
        }
    }
    nodes_.clear();
}

}  // namespace engine
