// Node: the touch and key listeners it owns.
#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Node.h"

namespace engine {

void Node::addTouchListener(RefPtr<TouchListener> listener) {
    if (!listener || listener->node_ == this) {
        return;
    }
    if (listener->node_ != nullptr) {
        listener->node_->removeTouchListener(listener.get());
    }
    listener->node_ = this;
    touchListeners_.push_back(std::move(listener));
}

void Node::removeTouchListener(TouchListener* listener) {
    if (listener != nullptr && listener->node_ == this) {
        listener->node_ = nullptr;
        std::erase_if(touchListeners_, [listener](const auto& l) { return l.get() == listener; });
    }
}

void Node::addKeyListener(RefPtr<KeyListener> listener) {
    if (!listener || listener->node_ == this) {
        return;
    }
    if (listener->node_ != nullptr) {
        listener->node_->removeKeyListener(listener.get());
    }
    listener->node_ = this;
    keyListeners_.push_back(std::move(listener));
}

void Node::removeKeyListener(KeyListener* listener) {
    if (listener != nullptr && listener->node_ == this) {
        listener->node_ = nullptr;
        std::erase_if(keyListeners_, [listener](const auto& l) { return l.get() == listener; });
    }
}

}  // namespace engine
