// Node: tree, properties, colour, geometry, lifecycle and drawing. The time
// parts (actions and schedules) are in NodeTime.cpp, listeners in NodeInput.cpp.
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>  // std::fmod, std::sin, std::cos for rotations

#include "engine/core/CallbackScope.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Director.h"
#include "engine/core/QuadOps.h"

namespace engine {

namespace {

// Insertion stamps shared by all nodes; only their order matters.
std::uint64_t g_nextArrival = 0;

// The product is computed as int, so 255 * 255 does not overflow. Division truncates: 128 * 128 /
// 255 gives 64, while a factor of 255 leaves the other value unchanged.
std::uint8_t multiply(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>(a * b / 255);
}

Color3B multiply(Color3B a, Color3B b) {
    return {multiply(a.r, b.r), multiply(a.g, b.g), multiply(a.b, b.b)};
}

// Sine and cosine of a clockwise angle; exact at multiples of 90 degrees, so
// that quarter turns give exact boxes.
void sinCos(float degrees, float& s, float& c) {
    const float quarter = std::fmod(degrees, 90.f);
    if (quarter == 0.f) {
        static constexpr float kSin[4] = {0.f, 1.f, 0.f, -1.f};
        static constexpr float kCos[4] = {1.f, 0.f, -1.f, 0.f};
        const long turns = std::lround(degrees / 90.f);
        // The remainder of a negative number is negative in C++, hence the added 4. For -90
        // degrees turns is -1, the index is 3, and the result is sine -1 and cosine 0.
        const auto index = static_cast<std::size_t>(((turns % 4) + 4) % 4);
        s = kSin[index];
        c = kCos[index];
        return;
    }
    const double radians = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
    s = static_cast<float>(std::sin(radians));
    c = static_cast<float>(std::cos(radians));
}

}  // namespace

RefPtr<Node> Node::create() {
    return make<Node>();
}

// Children, actions and listeners can outlive the node through other references. Their links back
// to it are raw pointers or running state, so they are cut here before the node's memory goes
// away.
Node::~Node() {
    for (const RefPtr<Node>& child : children_) {
        child->parent_ = nullptr;
    }
    for (const RefPtr<Action>& action : actions_) {
        action->stop();
    }
    for (const RefPtr<TouchListener>& listener : touchListeners_) {
        listener->node_ = nullptr;
    }
    for (const RefPtr<KeyListener>& listener : keyListeners_) {
        listener->node_ = nullptr;
    }
}

// ---- tree ----------------------------------------------------------------------

void Node::addChild(RefPtr<Node> child) {
    if (child) {
        // Read before the call, because the order in which arguments are evaluated is unspecified
        // and the move could empty the pointer first.
        const int z = child->z_;
        addChild(std::move(child), z);
    }
}

void Node::addChild(RefPtr<Node> child, int z) {
    if (child) {
        const int tag = child->tag_;
        addChild(std::move(child), z, tag);
    }
}

void Node::addChild(RefPtr<Node> child, int z, int tag) {
    if (!child) {
        return;
    }
    if (child->parent_ != nullptr) {
        reportMisuse("Node::addChild: the child already has a parent; it stays there");
        return;
    }
    // Such a link would close a cycle: the nodes would own each other and walks up the parent
    // chain would not end.
    if (hasAncestorOrIs(child.get())) {
        reportMisuse("Node::addChild: the child is this node or one of its ancestors");
        return;
    }
    child->z_ = z;
    child->tag_ = tag;
    child->parent_ = this;
    Node& added = *child;
    insertChild(std::move(child));
    // The child enters once it is fully linked, so its onEnter can use its parent and siblings.
    // Under a node that is not running it waits for that node's own onEnter.
    if (running_) {
        added.onEnter();
        markDirty();
    }
}

void Node::insertChild(RefPtr<Node> child) {
    child->arrival_ = ++g_nextArrival;
    const int z = child->z_;
    // upper_bound finds the place after siblings of equal z. With z values 0, 1, 1, 2 a new child
    // of z 1 goes to index 3, which keeps the list sorted without a full sort.
    const auto at =
        std::upper_bound(children_.begin(), children_.end(), z,
                         [](int value, const RefPtr<Node>& n) { return value < n->z_; });
    children_.insert(at, std::move(child));
}

bool Node::hasAncestorOrIs(const Node* node) const {
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (n == node) {
            return true;
        }
    }
    return false;
}

Node* Node::childByTag(int tag) const {
    for (const RefPtr<Node>& child : children_) {
        if (child->tag_ == tag) {
            return child.get();
        }
    }
    return nullptr;
}

// The child is detached before its onExit runs, so an onExit or cleanup
// override that removes the node again finds it already gone.
void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr || child->parent_ != this) {
        return;
    }
    // Erasing the entry may drop the last reference, yet the child is still needed for the exit
    // and clean-up below.
    const RefPtr<Node> keepAlive(child);
    child->parent_ = nullptr;
    std::erase(children_, keepAlive);
    detachChild(*child, cleanup);
    if (running_) {
        markDirty();
    }
    CallbackScope::keepUntilReturn(keepAlive);
}

// Exit comes before clean-up, and a child that is not running gets no onExit. Without clean-up its
// actions and schedules stay attached for a later re-adding.
void Node::detachChild(Node& child, bool cleanup) {
    if (child.running_) {
        child.onExit();
    }
    if (cleanup) {
        child.cleanup();
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    removeChild(childByTag(tag), cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<RefPtr<Node>> removed;
    // The list is emptied before any onExit or cleanup override runs, so an override that adds
    // children to this node does not disturb the loop.
    removed.swap(children_);
    for (const RefPtr<Node>& child : removed) {
        child->parent_ = nullptr;
        detachChild(*child, cleanup);
    }
    if (running_ && !removed.empty()) {
        markDirty();
    }
    for (RefPtr<Node>& child : removed) {
        CallbackScope::keepUntilReturn(std::move(child));
    }
}

void Node::removeFromParent(bool cleanup) {
    if (parent_ != nullptr) {
        const RefPtr<Node> keepAlive(this);
        parent_->removeChild(this, cleanup);
    }
}

// ---- properties ----------------------------------------------------------------

void Node::setZOrder(int z) {
    if (parent_ == nullptr) {
        z_ = z;
        return;
    }
    // The parent's list may hold the last reference, so the node is held between erase and
    // reinsertion.
    const RefPtr<Node> self(this);
    std::erase(parent_->children_, self);
    // Set before insertChild, which sorts by this value. The same z also reinserts: with A and B
    // both at 0, setting A to 0 gives B, A.
    z_ = z;
    parent_->insertChild(self);
    markDirty();
}

void Node::setUserValue(int value) {
    userValue_ = value;
    hasUserValue_ = true;
}

void Node::setPosition(Vec2 p) {
    setShown(position_, p);
}

void Node::setAnchorPoint(Vec2 a) {
    setShown(anchor_, a);
}

void Node::setContentSize(Size s) {
    if (s == size_) {
        return;
    }
    size_ = s;
    markDirty();
    // The parent is told after the new size is stored, so it can read it from the child. An equal
    // size returns above and sends no notice.
    if (parent_ != nullptr) {
        parent_->childContentSizeChanged(*this);
    }
}

void Node::childContentSizeChanged(Node&) {}

void Node::setScale(float sx, float sy) {
    setShown(scaleX_, sx);
    setShown(scaleY_, sy);
}

void Node::setRotation(float degrees) {
    setShown(rotation_, degrees);
}

void Node::setVisible(bool visible) {
    setShown(visible_, visible);
}

// ---- colour --------------------------------------------------------------------

void Node::setColor(Color3B c) {
    setShown(color_, c);
}

void Node::setOpacity(std::uint8_t o) {
    setShown(opacity_, o);
}

void Node::setCascadeColorEnabled(bool on) {
    setShown(cascadeColor_, on);
}

void Node::setCascadeOpacityEnabled(bool on) {
    setShown(cascadeOpacity_, on);
}

// Walks up to the root at each call. With an own opacity of 200 under a parent shown at 100, the
// result is 200 * 100 / 255 = 78; if the parent does not cascade opacity it stays 200.
Tint Node::shownTint() const {
    const Tint inherited =
        parent_ != nullptr ? parent_->tintForChildren(parent_->shownTint()) : Tint{};
    return {multiply(ownShownColor(), inherited.color), multiply(opacity_, inherited.opacity)};
}

// White and 255 are the neutral factors, so a switched-off cascade leaves the children's own
// values as they are.
Tint Node::tintForChildren(Tint shown) const {
    return {cascadeColor_ ? shown.color : kWhite,
            cascadeOpacity_ ? shown.opacity : std::uint8_t{255}};
}

// ---- geometry ------------------------------------------------------------------

// Maps a local point p to position + R(rotation) * S(scale) * (p - anchor in points).
AffineTransform Node::nodeToParentTransform() const {
    float s = 0.f;
    float c = 1.f;
    sinCos(rotation_, s, c);
    AffineTransform t;
    t.a = c * scaleX_;
    t.b = -s * scaleX_;
    t.c = s * scaleY_;
    t.d = c * scaleY_;
    const float ax = anchor_.x * size_.width;
    const float ay = anchor_.y * size_.height;
    // The translation places the scaled and rotated anchor on the position. For size 100 x 50,
    // anchor (0.5, 0.5), scale 2, no rotation and position (200, 100), the anchor is at (50, 25)
    // and the translation is (100, 50).
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    const AffineTransform local = nodeToParentTransform();
    // The local transform applies first, then the parent's. The chain is rebuilt at each call, so
    // there is no cached matrix to invalidate when an ancestor moves.
    return parent_ != nullptr ? parent_->nodeToWorldTransform().concat(local) : local;
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return nodeToWorldTransform().apply(local);
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return nodeToWorldTransform().inverted().apply(world);
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect({0.f, 0.f, size_.width, size_.height});
}

Rect Node::worldBoundingBox() const {
    return nodeToWorldTransform().applyToRect({0.f, 0.f, size_.width, size_.height});
}

void Node::setClipsToBounds(bool on) {
    setShown(clipsToBounds_, on);
}

bool Node::isShownInTree() const {
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (!n->visible_) {
            return false;
        }
    }
    return true;
}

// ---- lifecycle -----------------------------------------------------------------

void Node::onEnter() {
    // Set first, because markDirty ignores a node that is not running and a child added from an
    // override below must enter at once.
    running_ = true;
    markDirty();
    // A copy is walked because a child's onEnter may change the list. The test in the loop skips
    // children removed meanwhile or already entered through addChild.
    const std::vector<RefPtr<Node>> children = children_;
    for (const RefPtr<Node>& child : children) {
        if (child->parent_ == this && !child->running_) {
            child->onEnter();
        }
    }
}

void Node::onExit() {
    const std::vector<RefPtr<Node>> children = children_;
    for (const RefPtr<Node>& child : children) {
        if (child->parent_ == this && child->running_) {
            child->onExit();
        }
    }
    // Must come before running_ is cleared, or the request for a redraw would be dropped.
    markDirty();
    running_ = false;
}

void Node::cleanup() {
    // Counted before anything is stopped. Clean-up does not depend on running_, so it also covers
    // subtrees that never entered a scene.
    ++cleanups_;
    stopAllActions();
    unscheduleAll();
    const std::vector<RefPtr<Node>> children = children_;
    for (const RefPtr<Node>& child : children) {
        child->cleanup();
    }
}

void Node::pause() {
    paused_ = true;
}

void Node::resume() {
    paused_ = false;
}

void Node::markDirty() const {
    if (running_) {
        Director::instance().setNeedsRedraw();
    }
}

// ---- drawing -------------------------------------------------------------------

void Node::visit(DrawList& out, const AffineTransform& parentWorld, Tint inherited) {
    if (!visible_) {
        return;
    }
    // World transform and tint are carried down the traversal, so a node does not walk up to the
    // root for them as shownTint does.
    const DrawContext ctx{
        parentWorld.concat(nodeToParentTransform()),
        {multiply(ownShownColor(), inherited.color), multiply(opacity_, inherited.opacity)}};
    const Tint forChildren = tintForChildren(ctx.tint);
    visitChildren(out, true, ctx, forChildren);
    draw(out, ctx);
    visitChildren(out, false, ctx, forChildren);
}

void Node::visitChildren(DrawList& out, bool negative, const DrawContext& ctx, Tint forChildren) {
    // This split relies on children_ being sorted by z. With z values -2, -1, 0, 3 the negative
    // pass takes the first two and the other pass the rest.
    const auto firstNonNegative = std::find_if(children_.begin(), children_.end(),
                                               [](const RefPtr<Node>& n) { return n->z_ >= 0; });
    const auto begin = negative ? children_.begin() : firstNonNegative;
    const auto end = negative ? firstNonNegative : children_.end();
    if (begin == end) {
        return;
    }
    if (!clipsToBounds_) {
        for (auto it = begin; it != end; ++it) {
            (*it)->visit(out, ctx.world, forChildren);
        }
        return;
    }
    // Created on the first clipped visit and then kept for reuse. Each clipping node has its own
    // list, so in nested clips the inner node writes its clipped quads into the outer node's list,
    // where they are clipped again.
    if (!clipScratch_) {
        clipScratch_ = std::make_unique<DrawList>();
    }
    // Both passes of one visit share this list; the first pass has already copied its quads to
    // out.
    clipScratch_->clear();
    for (auto it = begin; it != end; ++it) {
        (*it)->visit(*clipScratch_, ctx.world, forChildren);
    }
    // The clip is a rectangle in window space, so for a rotated node it is the box around the
    // node's transformed corners. The node's own quads go straight to out and are not cut by it.
    const Rect clip = ctx.world.applyToRect({0.f, 0.f, size_.width, size_.height});
    for (const DrawQuad& quad : clipScratch_->quads()) {
        DrawQuad clipped;
        if (clipQuad(quad, clip, clipped)) {
            out.add(clipped);
        }
    }
}

// A plain node adds no quads of its own; it still places, tints and orders its children through
// visit.
void Node::draw(DrawList&, const DrawContext&) {}

}  // namespace engine
