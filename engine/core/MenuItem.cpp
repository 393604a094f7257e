/*
 * Keeps up to three face nodes as children of the item and shows one of them according to the
 * enabled and pressed flags. The normal face also drives the item's content size, which in turn is
 * the box used for hit tests. Pressing runs a tagged scale action from a remembered scale, and
 * releasing or disabling stops it and puts that scale back.
 */
#include "engine/core/MenuItem.h"

#include <utility>

#include "engine/core/Actions.h"
#include "engine/core/CallbackScope.h"

namespace engine {

RefPtr<MenuItem> MenuItem::create() {
    return make<MenuItem>();
}

RefPtr<MenuItem> MenuItem::create(RefPtr<Node> face, Callback callback) {
    return create(std::move(face), nullptr, nullptr, std::move(callback));
}

RefPtr<MenuItem> MenuItem::create(RefPtr<Node> normal, RefPtr<Node> selected, RefPtr<Node> disabled,
                                  Callback callback) {
    RefPtr<MenuItem> item = make<MenuItem>();
    item->setNormalFace(std::move(normal));
    item->setSelectedFace(std::move(selected));
    item->setDisabledFace(std::move(disabled));
    item->setCallback(std::move(callback));
    return item;
}

MenuItem::MenuItem() {
    setAnchorPoint({0.5f, 0.5f});
}

void MenuItem::activate() {
    if (enabled_ && callback_) {
        const CallbackScope scope;
        // The handler may drop the last outside reference to this item, so one is held here until
        // it returns.
        const RefPtr<MenuItem> keepAlive(this);
        const Callback callback = callback_;  // the handler may replace itself
        callback(this);
    }
}

void MenuItem::setEnabled(bool on) {
    if (on == enabled_) {
        return;
    }
    enabled_ = on;
    if (!on) {
        // Disabling in mid-press ends the press, so the item does not stay grown.
        unselect();
    }
    showFaces();
    markDirty();
}

void MenuItem::setDisabledColor(Color3B color) {
    disabledColor_ = color;
    if (!enabled_) {
        markDirty();
    }
}

// The own colour stays stored while disabled, so enabling the item again needs no restoring step.
Color3B MenuItem::ownShownColor() const {
    return !enabled_ && disabledColor_ ? *disabledColor_ : color();
}

// ---- faces ---------------------------------------------------------------------

void MenuItem::setNormalFace(RefPtr<Node> face) {
    replaceFace(normal_, std::move(face));
    // Without a normal face the size becomes empty, and the item then takes no touches.
    setContentSize(normal_ ? normal_->contentSize() : Size{});
}

void MenuItem::setSelectedFace(RefPtr<Node> face) {
    replaceFace(selected_, std::move(face));
}

void MenuItem::setDisabledFace(RefPtr<Node> face) {
    replaceFace(disabled_, std::move(face));
}

void MenuItem::replaceFace(RefPtr<Node>& slot, RefPtr<Node> face) {
    if (slot) {
        removeChild(slot.get());
    }
    slot = std::move(face);
    if (slot) {
        // A face that still has a parent would be refused by addChild, so it is detached first.
        slot->removeFromParent();
        slot->setAnchorPoint({0.f, 0.f});
        slot->setPosition(0.f, 0.f);
        addChild(slot);
    }
    showFaces();
}

void MenuItem::showFaces() {
    // Disabled wins over selected. A pressed item without a selected face keeps showing its normal
    // face.
    const bool showDisabled = !enabled_ && disabled_;
    const bool showSelected = pressed_ && selected_ && !showDisabled;
    if (normal_) {
        normal_->setVisible(!showDisabled && !showSelected);
    }
    if (selected_) {
        selected_->setVisible(showSelected);
    }
    if (disabled_) {
        disabled_->setVisible(showDisabled);
    }
}

void MenuItem::childContentSizeChanged(Node& child) {
    if (&child == normal_.get()) {
        setContentSize(child.contentSize());
    }
}

// ---- press feedback ------------------------------------------------------------

void MenuItem::select() {
    if (!pressed_) {
        pressed_ = true;
        // The scale is recorded on the first select only. If a second select at scale 1.1 recorded
        // again, the target would become 1.32 instead of 1.2 and the release would restore 1.1.
        ownScaleX_ = scaleX();
        ownScaleY_ = scaleY();
    }
    stopActionByTag(kPressActionTag);
    RefPtr<ScaleTo> grow =
        ScaleTo::create(kPressDuration, ownScaleX_ * kPressScale, ownScaleY_ * kPressScale);
    grow->setTag(kPressActionTag);
    runAction(std::move(grow));
    showFaces();
}

void MenuItem::unselect() {
    if (!pressed_) {
        return;
    }
    pressed_ = false;
    stopActionByTag(kPressActionTag);
    setScale(ownScaleX_, ownScaleY_);
    showFaces();
}

bool MenuItem::containsWorldPoint(Vec2 world) const {
    const Size size = contentSize();
    // Written as a negated test so that a NaN width or height is rejected too.
    if (!(size.width > 0.f && size.height > 0.f)) {
        return false;
    }
    const Vec2 local = convertToNodeSpace(world);
    return Rect{0.f, 0.f, size.width, size.height}.contains(local);
}

}  // namespace engine
