// The scene-graph node: a tree of reference-counted nodes with tags, z-order,
// transform, colour and opacity (cascading to children), visibility, actions,
// per-frame updates, one-shot schedules and attached input listeners.
//
// Index
//   Tint, DrawContext      what a node's drawing hook receives
//   Node: tree             parent owns children; draw order is z, then insertion
//   Node: properties       tag, z, user value, position, anchor, size, scale, rotation
//   Node: colour           own colour/opacity, cascading switches, shown values
//   Node: geometry         transforms and bounding boxes (window design units)
//   Node: lifecycle        onEnter/onExit/cleanup, running and paused state
//   Node: time             actions, scheduled update, one-shot schedules
//   Node: input            touch and key listeners attached to the node
//   Node: drawing          visit (traversal) and the draw hook
//
// A node lives while it has a parent (or any other RefPtr holds it). Removing a
// node with clean-up stops its actions and schedules. Whoever runs a callback
// (action, schedule, touch, menu) holds the node until the callback returns, so
// a node may remove itself or its parent from inside its own callback.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/DrawList.h"
#include "engine/core/Geometry.h"
#include "engine/core/Input.h"
#include "engine/core/Ref.h"

namespace engine {

class Scheduler;

// Colour and opacity as shown on screen after cascading.
struct Tint {
    Color3B color = kWhite;
    std::uint8_t opacity = 255;
    constexpr bool operator==(const Tint&) const = default;
};

// Everything a node's drawing hook needs: where it is and how it is tinted.
struct DrawContext {
    AffineTransform world;  // node space (origin at its box's bottom-left) to window space
    Tint tint;              // shown colour and opacity
    Color4B color() const { return {tint.color.r, tint.color.g, tint.color.b, tint.opacity}; }
};

class Node : public Ref {
  public:
    static constexpr int kNoTag = -1;

    static RefPtr<Node> create();
    Node() = default;

    // Names used by the JSON dump: the engine type, and the game class that
    // derives from it (null for plain engine nodes).
    virtual const char* typeName() const { return "Node"; }
    virtual const char* className() const { return nullptr; }

    // ---- tree -------------------------------------------------------------
    // Adding a node that already has a parent, a null node, the node itself or
    // one of its ancestors does nothing (a debug build reports all but the
    // null node as misuse).
    void addChild(RefPtr<Node> child);
    void addChild(RefPtr<Node> child, int z);
    void addChild(RefPtr<Node> child, int z, int tag);
    Node* parent() const { return parent_; }
    // Children in draw order: ascending z, ties by insertion order.
    const std::vector<RefPtr<Node>>& children() const { return children_; }
    // First child (in draw order) with this tag, or null.
    Node* childByTag(int tag) const;
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);

    // ---- properties -------------------------------------------------------
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int zOrder() const { return z_; }
    // Re-sorts among the siblings; the node goes after siblings of equal z.
    void setZOrder(int z);
    int userValue() const { return userValue_; }
    bool hasUserValue() const { return hasUserValue_; }
    void setUserValue(int value);

    Vec2 position() const { return position_; }
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    // Fraction of the content size that sits on the position and around which
    // the node scales and rotates.
    Vec2 anchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 a);
    Size contentSize() const { return size_; }
    void setContentSize(Size s);
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy);
    void setScaleX(float sx) { setScale(sx, scaleY_); }
    // Degrees, positive clockwise: -90 is a quarter turn counter-clockwise.
    float rotation() const { return rotation_; }
    void setRotation(float degrees);
    bool isVisible() const { return visible_; }
    void setVisible(bool visible);

    // ---- colour -----------------------------------------------------------
    Color3B color() const { return color_; }
    void setColor(Color3B c);
    std::uint8_t opacity() const { return opacity_; }
    void setOpacity(std::uint8_t o);
    bool cascadesColor() const { return cascadeColor_; }
    void setCascadeColorEnabled(bool on);
    void setCascadeOpacityEnabled(bool on);
    // After cascading: own value times the parent's shown value, when the
    // parent passes it on.
    Tint shownTint() const;
    Color3B shownColor() const { return shownTint().color; }
    std::uint8_t shownOpacity() const { return shownTint().opacity; }

    // ---- geometry ---------------------------------------------------------
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    // The content box (0, 0, width, height) transformed, in the parent's space.
    Rect boundingBox() const;
    // The same box in window design units.
    Rect worldBoundingBox() const;
    // Descendants are drawn only inside this node's box (in window space) and
    // take touches only there.
    bool clipsToBounds() const { return clipsToBounds_; }
    void setClipsToBounds(bool on);

    // ---- lifecycle ---------------------------------------------------------
    // Called when the node enters / leaves the running scene; overrides must
    // call the base version.
    virtual void onEnter();
    virtual void onExit();
    // Stops actions and schedules of this node and its descendants.
    virtual void cleanup();
    bool isRunning() const { return running_; }
    // A paused node runs no actions, updates or schedules and gets no input.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // ---- time -------------------------------------------------------------
    // Starts the action on this node; returns it, or null when the action is
    // null or already running somewhere (reported as misuse in a debug build).
    Action* runAction(RefPtr<Action> action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* actionByTag(int tag) const;
    std::size_t runningActionCount() const { return actions_.size(); }

    // The per-frame update: once scheduled, update(dt) runs at every update step
    // while the node is running and not paused.
    void scheduleUpdate();
    void unscheduleUpdate();
    bool isUpdateScheduled() const { return updateScheduled_; }
    virtual void update(float dt);
    // Runs `callback` once, `delay` seconds of update time from now.
    void scheduleOnce(std::function<void()> callback, double delay);
    std::size_t pendingScheduleCount() const { return timers_.size(); }
    // The update and every pending one-shot schedule.
    void unscheduleAll();

    // ---- input ------------------------------------------------------------
    // The node owns its listeners; a listener attached elsewhere moves here.
    void addTouchListener(RefPtr<TouchListener> listener);
    void removeTouchListener(TouchListener* listener);
    const std::vector<RefPtr<TouchListener>>& touchListeners() const { return touchListeners_; }
    void addKeyListener(RefPtr<KeyListener> listener);
    void removeKeyListener(KeyListener* listener);
    const std::vector<RefPtr<KeyListener>>& keyListeners() const { return keyListeners_; }
    // True while this node and all its ancestors are visible.
    bool isShownInTree() const;

    // ---- drawing ----------------------------------------------------------
    // Appends this subtree's quads in draw order: children with negative z,
    // then the node itself, then the other children. Invisible subtrees draw
    // nothing. `inherited` is what the parent passes on to its children.
    void visit(DrawList& out, const AffineTransform& parentWorld = {}, Tint inherited = {});

  protected:
    ~Node() override;

    // The drawing hook: append this node's own quads (not its children's).
    virtual void draw(DrawList& out, const DrawContext& context);
    // The colour this node shows before cascading; menu items swap in their
    // disabled colour.
    virtual Color3B ownShownColor() const { return color_; }
    // A child's content size changed (menu items follow their face's size).
    virtual void childContentSizeChanged(Node& child);
    // Something this node draws changed: the next frame is drawn.
    void markDirty() const;

  private:
    friend class Scheduler;

    // Sets a field that changes what is drawn; marks the frame dirty if it changed.
    template <class T>
    void setShown(T& field, T value) {
        if (!(field == value)) {
            field = value;
            markDirty();
        }
    }
    // `list` names the member that holds listeners of that kind.
    template <class Listener>
    void attachListener(std::vector<RefPtr<Listener>> Node::*list, RefPtr<Listener> listener);
    template <class Listener>
    void detachListener(std::vector<RefPtr<Listener>> Node::*list, Listener* listener);
    Tint tintForChildren(Tint shown) const;
    void insertChild(RefPtr<Node> child);
    void detachChild(Node& child, bool cleanup);
    bool hasAncestorOrIs(const Node* node) const;
    void visitChildren(DrawList& out, bool negative, const DrawContext& ctx, Tint forChildren);
    // Called by the scheduler at each update step.
    void stepActions(double dt, std::vector<RefPtr<Action>>& scratch);
    void stepTimers(double dt, std::vector<std::function<void()>>& scratch);
    bool hasWorkToStep() const { return updateScheduled_ || !actions_.empty() || !timers_.empty(); }

    struct Timer {
        double remaining = 0.0;
        std::function<void()> callback;
    };

    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_;
    std::uint64_t arrival_ = 0;  // insertion order among siblings of equal z

    int tag_ = kNoTag;
    int z_ = 0;
    int userValue_ = 0;
    bool hasUserValue_ = false;

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    float rotation_ = 0.f;
    bool visible_ = true;

    Color3B color_ = kWhite;
    std::uint8_t opacity_ = 255;
    bool cascadeColor_ = true;
    bool cascadeOpacity_ = true;
    bool clipsToBounds_ = false;
    std::unique_ptr<DrawList> clipScratch_;

    bool running_ = false;
    bool paused_ = false;
    bool updateScheduled_ = false;
    std::uint64_t cleanups_ = 0;  // lets a step notice a clean-up done by a callback
    std::vector<RefPtr<Action>> actions_;
    std::vector<Timer> timers_;

    std::vector<RefPtr<TouchListener>> touchListeners_;
    std::vector<RefPtr<KeyListener>> keyListeners_;
};

}  // namespace engine
