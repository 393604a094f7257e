// A button inside a Menu. Its faces are any nodes: pictures (sprites) for a
// picture item, a label or any other node for a label-style item. The normal
// face sets the item's size; the selected face shows while pressed and the
// disabled face while disabled, each falling back to the normal face.
//
// While pressed the item grows to 1.2 times its own scale over 0.1 s; it gets
// its own scale back at once when released or when the touch leaves it.
// While disabled it shows its disabled colour, if it has one, in place of
// its own colour (passed on to the faces like any colour).
#pragma once

#include <functional>
#include <optional>

#include "engine/core/Node.h"

namespace engine {

class MenuItem : public Node {
  public:
    using Callback = std::function<void(Node* sender)>;

    static constexpr float kPressScale = 1.2f;
    static constexpr double kPressDuration = 0.1;
    static constexpr int kPressActionTag = -2;

    // No face and no handler: a container for pictures that are not buttons.
    static RefPtr<MenuItem> create();
    static RefPtr<MenuItem> create(RefPtr<Node> face, Callback callback);
    static RefPtr<MenuItem> create(RefPtr<Node> normal, RefPtr<Node> selected,
                                   RefPtr<Node> disabled, Callback callback);
    // Anchored at its centre.
    MenuItem();

    const char* typeName() const override { return "MenuItem"; }

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // Calls the handler with this item as the sender, if enabled. The item
    // stays alive until the handler returns.
    void activate();

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on);
    std::optional<Color3B> disabledColor() const { return disabledColor_; }
    void setDisabledColor(Color3B color);

    // Faces are children of the item at its bottom-left, anchored there too.
    Node* normalFace() const { return normal_.get(); }
    Node* selectedFace() const { return selected_.get(); }
    Node* disabledFace() const { return disabled_.get(); }
    void setNormalFace(RefPtr<Node> face);
    void setSelectedFace(RefPtr<Node> face);
    void setDisabledFace(RefPtr<Node> face);

    // Press feedback, driven by the menu.
    void select();
    void unselect();
    bool isSelected() const { return pressed_; }

    // The point (window design units) lies in the item's box; an item without
    // area contains nothing.
    bool containsWorldPoint(Vec2 world) const;

  protected:
    ~MenuItem() override = default;
    Color3B ownShownColor() const override;
    void childContentSizeChanged(Node& child) override;

  private:
    void replaceFace(RefPtr<Node>& slot, RefPtr<Node> face);
    void showFaces();

    Callback callback_;
    bool enabled_ = true;
    std::optional<Color3B> disabledColor_;
    RefPtr<Node> normal_;
    RefPtr<Node> selected_;
    RefPtr<Node> disabled_;
    bool pressed_ = false;
    float ownScaleX_ = 1.f;
    float ownScaleY_ = 1.f;
};

}  // namespace engine
