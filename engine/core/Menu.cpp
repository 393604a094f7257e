/*
 * Routes one touch at a time from a listener on the menu to the menu's item children. A touch is
 * tracked by id from the moment it lands on an item until it ends or is cancelled, while the
 * pressed item may change or become null as the finger moves. Both the end and cancel paths go
 * through one reset, which restores the item's look.
 */
#include "engine/core/Menu.h"

#include <utility>

namespace engine {

RefPtr<Menu> Menu::create() {
    return make<Menu>();
}

Menu::Menu() : listener_(TouchListener::create()) {
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](const Touch& t) { return touchBegan(t); };
    listener_->onTouchMoved = [this](const Touch& t) { touchMoved(t); };
    listener_->onTouchEnded = [this](const Touch& t) { touchEnded(t); };
    listener_->onTouchCancelled = [this](const Touch& t) { touchCancelled(t); };
    addTouchListener(listener_);
}

MenuItem* Menu::itemAt(Vec2 world) const {
    const auto& items = children();
    // Children are stored in draw order, so walking backwards meets the topmost item first.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item != nullptr && item->isVisible() && item->isEnabled() &&
            item->containsWorldPoint(world)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::touchBegan(const Touch& touch) {
    if (trackedTouch_ || !enabled_) {
        return false;
    }
    MenuItem* item = itemAt(touch.location);
    if (item == nullptr) {
        return false;
    }
    trackedTouch_ = touch.id;
    pressed_ = RefPtr<MenuItem>(item);
    item->select();
    return true;
}

void Menu::touchMoved(const Touch& touch) {
    if (trackedTouch_ != touch.id) {
        return;
    }
    MenuItem* item = itemAt(touch.location);
    if (item == pressed_.get()) {
        return;
    }
    if (pressed_) {
        pressed_->unselect();
    }
    // This is null while the finger is between items; tracking goes on, so sliding back onto an
    // item presses it again.
    pressed_ = RefPtr<MenuItem>(item);
    if (pressed_) {
        pressed_->select();
    }
}

void Menu::touchEnded(const Touch& touch) {
    if (trackedTouch_ != touch.id) {
        return;
    }
    const RefPtr<MenuItem> item = pressed_;
    // The press is cleared before the handler runs, and the release is tested against the item at
    // its own scale, not the grown one.
    endPress();
    if (item && enabled_ && itemAt(touch.location) == item.get()) {
        item->activate();
    }
}

void Menu::touchCancelled(const Touch& touch) {
    if (trackedTouch_ == touch.id) {
        endPress();
    }
}

void Menu::endPress() {
    trackedTouch_.reset();
    if (pressed_) {
        std::exchange(pressed_, nullptr)->unselect();
    }
}

}  // namespace engine
