#include "engine/core/InputDispatcher.h"

#include <algorithm>
#include <utility>

#include "engine/core/CallbackScope.h"

namespace engine {

namespace {

bool canReceive(const Node* node) {
    return node != nullptr && node->isRunning() && !node->isPaused() && node->isShownInTree();
}

bool holds(const std::vector<RefPtr<TouchListener>>& holders, const TouchListener* listener) {
    return std::any_of(holders.begin(), holders.end(),
                       [listener](const RefPtr<TouchListener>& h) { return h.get() == listener; });
}

// The listener's node stays alive while its callback runs.
template <class Callback, class... Args>
void call(Node* node, const Callback& callback, Args&&... args) {
    if (node != nullptr && callback) {
        const CallbackScope scope;
        const RefPtr<Node> keepAlive(node);
        callback(std::forward<Args>(args)...);
    }
}

void cancel(const TouchListener& listener, const Touch& touch) {
    call(listener.node(), listener.onTouchCancelled, touch);
}

// Reverse draw order: children with z >= 0 from the top, the node itself, then
// the children drawn beneath it.
template <class VisitSelf, class VisitChild>
void inDispatchOrder(Node& node, const VisitSelf& visitSelf, const VisitChild& visitChild) {
    const std::vector<RefPtr<Node>>& children = node.children();
    auto it = children.rbegin();
    for (; it != children.rend() && (*it)->zOrder() >= 0; ++it) {
        visitChild(**it);
    }
    visitSelf(node);
    for (; it != children.rend(); ++it) {
        visitChild(**it);
    }
}

}  // namespace

// ---- touches -------------------------------------------------------------------

void InputDispatcher::collectTouchListeners(Node& node, Vec2 location) {
    if (!node.isVisible() ||
        (node.clipsToBounds() && !node.worldBoundingBox().contains(location))) {
        return;
    }
    const bool listens = !node.isPaused();
    const std::size_t firstPreceding = candidates_.size();
    for (const RefPtr<TouchListener>& listener : node.touchListeners()) {
        if (listens && listener->precedesDescendants()) {
            candidates_.push_back({listener, 0});
        }
    }
    const std::size_t endPreceding = candidates_.size();
    const auto self = [this, listens](Node& n) {
        for (const RefPtr<TouchListener>& listener : n.touchListeners()) {
            if (listens && !listener->precedesDescendants()) {
                candidates_.push_back({listener, 0});
            }
        }
    };
    const auto child = [this, location](Node& n) { collectTouchListeners(n, location); };
    inDispatchOrder(node, self, child);
    for (std::size_t i = firstPreceding; i < endPreceding; ++i) {
        candidates_[i].subtreeEnd = candidates_.size();
    }
}

void InputDispatcher::touchBegan(Node& root, int id, Vec2 location) {
    if (isTracking(id)) {
        touchCancelled(id);
    }
    candidates_.clear();
    collectTouchListeners(root, location);
    std::vector<Candidate> candidates;
    candidates.swap(candidates_);

    ActiveTouch active{{id, location, location, location}, {}};
    std::size_t stop = candidates.size();
    for (std::size_t i = 0; i < stop; ++i) {
        const RefPtr<TouchListener>& listener = candidates[i].listener;
        Node* node = listener->node();
        if (!canReceive(node) || !listener->onTouchBegan) {
            continue;
        }
        const CallbackScope scope;
        const RefPtr<Node> keepAlive(node);
        if (!listener->onTouchBegan(active.touch)) {
            continue;
        }
        active.holders.push_back(listener);
        if (listener->swallowsTouches()) {
            if (!listener->precedesDescendants()) {
                break;
            }
            stop = std::min(stop, candidates[i].subtreeEnd);
        }
    }
    candidates.clear();
    candidates_.swap(candidates);  // keeps the capacity for the next touch
    if (!active.holders.empty()) {
        active_.push_back(std::move(active));
    }
}

void InputDispatcher::touchMoved(int id, Vec2 location) {
    ActiveTouch* active = find(id);
    if (active == nullptr) {
        return;
    }
    active->touch.previousLocation = active->touch.location;
    active->touch.location = location;
    const Touch touch = active->touch;
    const std::vector<RefPtr<TouchListener>> holders = active->holders;
    for (const RefPtr<TouchListener>& listener : holders) {
        active = find(id);
        if (active == nullptr || !holds(active->holders, listener.get())) {
            continue;  // taken over or cancelled by an earlier callback
        }
        if (!canReceive(listener->node())) {
            std::erase(active->holders, listener);
            cancel(*listener, touch);
            continue;
        }
        call(listener->node(), listener->onTouchMoved, touch);
    }
    active = find(id);
    if (active != nullptr && active->holders.empty()) {
        take(id);
    }
}

void InputDispatcher::touchEnded(int id, Vec2 location) {
    finish(id, location, true);
}

void InputDispatcher::touchCancelled(int id) {
    const ActiveTouch* active = find(id);
    if (active != nullptr) {
        finish(id, active->touch.location, false);
    }
}

void InputDispatcher::finish(int id, Vec2 location, bool ended) {
    if (find(id) == nullptr) {
        return;
    }
    ActiveTouch active = take(id);
    active.touch.previousLocation = active.touch.location;
    active.touch.location = location;
    for (const RefPtr<TouchListener>& listener : active.holders) {
        if (ended && canReceive(listener->node())) {
            call(listener->node(), listener->onTouchEnded, active.touch);
        } else {
            cancel(*listener, active.touch);
        }
    }
}

void InputDispatcher::cancelAllTouches() {
    std::vector<ActiveTouch> all;
    all.swap(active_);
    for (const ActiveTouch& active : all) {
        for (const RefPtr<TouchListener>& listener : active.holders) {
            cancel(*listener, active.touch);
        }
    }
}

bool InputDispatcher::isTracking(int id) const {
    return std::any_of(active_.begin(), active_.end(),
                       [id](const ActiveTouch& a) { return a.touch.id == id; });
}

void InputDispatcher::takeOverTouch(int id, const TouchListener& listener) {
    ActiveTouch* active = find(id);
    if (active == nullptr || !holds(active->holders, &listener)) {
        return;
    }
    std::vector<RefPtr<TouchListener>> others;
    for (RefPtr<TouchListener>& holder : active->holders) {
        if (holder.get() != &listener) {
            others.push_back(std::move(holder));
        }
    }
    std::erase(active->holders, nullptr);
    const Touch touch = active->touch;
    for (const RefPtr<TouchListener>& other : others) {
        cancel(*other, touch);
    }
}

InputDispatcher::ActiveTouch* InputDispatcher::find(int id) {
    const auto it = std::find_if(active_.begin(), active_.end(),
                                 [id](const ActiveTouch& a) { return a.touch.id == id; });
    return it != active_.end() ? &*it : nullptr;
}

InputDispatcher::ActiveTouch InputDispatcher::take(int id) {
    const auto it = std::find_if(active_.begin(), active_.end(),
                                 [id](const ActiveTouch& a) { return a.touch.id == id; });
    ActiveTouch taken = std::move(*it);
    active_.erase(it);
    return taken;
}

// ---- keys ----------------------------------------------------------------------

void InputDispatcher::collectKeyListeners(Node& node) {
    if (!node.isVisible()) {
        return;
    }
    const auto self = [this](Node& n) {
        if (!n.isPaused()) {
            keyTargets_.insert(keyTargets_.end(), n.keyListeners().begin(), n.keyListeners().end());
        }
    };
    const auto child = [this](Node& n) { collectKeyListeners(n); };
    inDispatchOrder(node, self, child);
}

std::vector<RefPtr<KeyListener>> InputDispatcher::keyTargets(Node& root) {
    keyTargets_.clear();
    collectKeyListeners(root);
    std::vector<RefPtr<KeyListener>> targets;
    targets.swap(keyTargets_);
    return targets;
}

void InputDispatcher::keyReleased(Node& root, int keyCode) {
    for (const RefPtr<KeyListener>& listener : keyTargets(root)) {
        if (canReceive(listener->node())) {
            call(listener->node(), listener->onKeyReleased, keyCode);
        }
    }
}

bool InputDispatcher::keyPressed(Node& root, int keyCode) {
    for (const RefPtr<KeyListener>& listener : keyTargets(root)) {
        if (canReceive(listener->node()) && listener->onKeyPressed) {
            const CallbackScope scope;
            const RefPtr<Node> keepAlive(listener->node());
            if (listener->onKeyPressed(keyCode)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace engine
