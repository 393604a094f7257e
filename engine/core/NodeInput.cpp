// Node: the touch and key listeners it owns.
#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Node.h"

namespace engine {

template <class Listener>
void Node::attachListener(std::vector<RefPtr<Listener>> Node::*list, RefPtr<Listener> listener) {
    if (!listener || listener->node_ == this) {
        return;
    }
    if (listener->node_ != nullptr) {
        listener->node_->detachListener(list, listener.get());  // moves here
    }
    listener->node_ = this;
    (this->*list).push_back(std::move(listener));
}

template <class Listener>
void Node::detachListener(std::vector<RefPtr<Listener>> Node::*list, Listener* listener) {
    if (listener != nullptr && listener->node_ == this) {
        listener->node_ = nullptr;
        std::erase_if(this->*list, [listener](const auto& l) { return l.get() == listener; });
    }
}

void Node::addTouchListener(RefPtr<TouchListener> listener) {
    attachListener(&Node::touchListeners_, std::move(listener));
}

void Node::removeTouchListener(TouchListener* listener) {
    detachListener(&Node::touchListeners_, listener);
}

void Node::addKeyListener(RefPtr<KeyListener> listener) {
    attachListener(&Node::keyListeners_, std::move(listener));
}

void Node::removeKeyListener(KeyListener* listener) {
    detachListener(&Node::keyListeners_, listener);
}

}  // namespace engine
