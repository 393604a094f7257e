// Node: actions, the per-frame update and one-shot schedules. The scheduler
// calls stepActions and stepTimers once per update step; callbacks may add,
// stop or clean up anything, including the node itself.
#include <algorithm>
#include <utility>

#include "engine/core/Action.h"
#include "engine/core/CallbackScope.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Node.h"

namespace engine {

Action* Node::runAction(RefPtr<Action> action) {
    if (!action) {
        return nullptr;
    }
    if (action->target() != nullptr) {
        reportMisuse("Node::runAction: the action already runs on a node");
        return nullptr;
    }
    action->start(*this);
    actions_.push_back(action);
    return action.get();
}

void Node::stopAction(Action* action) {
    const auto it = std::find_if(actions_.begin(), actions_.end(),
                                 [action](const RefPtr<Action>& a) { return a.get() == action; });
    if (it != actions_.end()) {
        const RefPtr<Action> stopped = *it;
        actions_.erase(it);
        stopped->stop();
    }
}

void Node::stopActionByTag(int tag) {
    stopAction(actionByTag(tag));
}

void Node::stopAllActions() {
    std::vector<RefPtr<Action>> stopped;
    stopped.swap(actions_);
    for (const RefPtr<Action>& action : stopped) {
        action->stop();
    }
}

Action* Node::actionByTag(int tag) const {
    for (const RefPtr<Action>& action : actions_) {
        if (action->tag() == tag) {
            return action.get();
        }
    }
    return nullptr;
}

void Node::scheduleUpdate() {
    updateScheduled_ = true;
}

void Node::unscheduleUpdate() {
    updateScheduled_ = false;
}

void Node::update(float) {}

void Node::scheduleOnce(std::function<void()> callback, double delay) {
    if (callback) {
        timers_.push_back({delay > 0.0 ? delay : 0.0, std::move(callback)});
    }
}

void Node::unscheduleAll() {
    updateScheduled_ = false;
    timers_.clear();
}

void Node::stepActions(double dt, std::vector<RefPtr<Action>>& scratch) {
    if (actions_.empty()) {
        return;
    }
    scratch.assign(actions_.begin(), actions_.end());
    for (const RefPtr<Action>& action : scratch) {
        if (!running_ || paused_) {
            break;  // a callback took the node out of the scene or paused it
        }
        if (action->target() != this) {
            continue;  // stopped by an earlier callback
        }
        action->step(dt);
        if (action->isDone()) {
            action->stop();
        }
    }
    std::erase_if(actions_, [this](const RefPtr<Action>& a) { return a->target() != this; });
    scratch.clear();
}

void Node::stepTimers(double dt, std::vector<std::function<void()>>& scratch) {
    if (timers_.empty()) {
        return;
    }
    const auto due = [](const Timer& t) { return t.remaining <= Action::kTimeEpsilon; };
    for (Timer& timer : timers_) {
        timer.remaining -= dt;
        if (due(timer)) {
            scratch.push_back(std::move(timer.callback));
        }
    }
    std::erase_if(timers_, due);
    const std::uint64_t cleanupsBefore = cleanups_;
    for (std::function<void()>& callback : scratch) {
        if (cleanups_ != cleanupsBefore) {
            break;  // an earlier callback cleaned the node up: its schedules are gone
        }
        const CallbackScope scope;
        callback();
    }
    scratch.clear();
}

}  // namespace engine
