/*
 * Works out which menu items a tap would really press, by following the touch dispatcher's order
 * over the scene without sending a touch. findTapTargets() gathers the enabled items and tries a
 * few points on each; it keeps an item if itemPressedAt() names that same item at one of them, so
 * covered items drop out. itemPressedAt() gets the listeners in order from collect() and asks them
 * one by one. If that order or the rules in claims() part from the dispatcher's, the targets no
 * longer match what a tap does.
 */
#include "tests/monkey/TapTargets.h"

#include <algorithm>
#include <array>

#include "engine/core/Input.h"
#include "engine/core/Menu.h"
#include "engine/core/TableView.h"

namespace monkey {
namespace {

struct Candidate {
    engine::Node* node = nullptr;
    const engine::TouchListener* listener = nullptr;
    // The index just past the last candidate of the node's subtree. It stays 0 for ordinary
    // listeners, where it is not read.
    std::size_t subtreeEnd = 0;  // for listeners offered a touch before their descendants
};

// The listeners offered a touch at `point`, in the dispatcher's order:
// a node's preceding listeners, its children drawn on top (from the top), its
// own listeners, then its children drawn beneath it.
void collect(engine::Node& node, engine::Vec2 point, std::vector<Candidate>& out) {
    // A hidden node takes its whole subtree out, and so does a clipping node when the point lies
    // outside its box.
    if (!node.isVisible() || (node.clipsToBounds() && !node.worldBoundingBox().contains(point))) {
        return;
    }
    // Pausing silences the node's own listeners here, but its children are still visited.
    const bool listens = !node.isPaused();
    const std::size_t firstPreceding = out.size();
    for (const auto& listener : node.touchListeners()) {
        if (listens && listener->precedesDescendants()) {
            out.push_back({&node, listener.get(), 0});
        }
    }
    const std::size_t endPreceding = out.size();
    const auto& children = node.children();
    // Both child loops share this iterator: the first stops at the first negative z order and the
    // second goes on from there. This needs the children to be sorted by z order.
    auto it = children.rbegin();
    for (; it != children.rend() && (*it)->zOrder() >= 0; ++it) {
        collect(**it, point, out);
    }
    for (const auto& listener : node.touchListeners()) {
        if (listens && !listener->precedesDescendants()) {
            out.push_back({&node, listener.get(), 0});
        }
    }
    for (; it != children.rend(); ++it) {
        collect(**it, point, out);
    }
    // The end of the subtree is known only now that all descendants have been added.
    for (std::size_t i = firstPreceding; i < endPreceding; ++i) {
        out[i].subtreeEnd = out.size();
    }
}

bool canReceive(const engine::Node& node) {
    return node.isRunning() && !node.isPaused() && node.isShownInTree();
}

// Whether the listener would claim a touch beginning at `point`.
bool claims(engine::Node& node, engine::Vec2 point, engine::MenuItem*& pressed) {
    // A menu claims a touch just where it has an item, so a touch beside its items goes on to the
    // listeners behind it. A table claims its whole box, and any other listener is taken to claim
    // every point.
    if (auto* menu = dynamic_cast<engine::Menu*>(&node)) {
        pressed = menu->isEnabled() ? menu->itemAt(point) : nullptr;
        return pressed != nullptr;
    }
    if (dynamic_cast<engine::TableView*>(&node) != nullptr) {
        return node.worldBoundingBox().contains(point);
    }
    return true;
}

// An item counts only as a direct child of an enabled menu, but the search goes on below every
// visible node.
void collectItems(engine::Node& node, std::vector<engine::MenuItem*>& out) {
    if (!node.isVisible()) {
        return;
    }
    const auto* menu = dynamic_cast<const engine::Menu*>(&node);
    for (const auto& child : node.children()) {
        if (auto* item = dynamic_cast<engine::MenuItem*>(child.get());
            item != nullptr && menu != nullptr && menu->isEnabled() && item->isEnabled() &&
            item->isVisible()) {
            out.push_back(item);
        }
        collectItems(*child, out);
    }
}

}  // namespace

engine::MenuItem* itemPressedAt(engine::Node& scene, engine::Vec2 point) {
    std::vector<Candidate> candidates;
    collect(scene, point, candidates);
    std::size_t stop = candidates.size();
    for (std::size_t i = 0; i < stop; ++i) {
        const Candidate& c = candidates[i];
        engine::MenuItem* pressed = nullptr;
        if (!canReceive(*c.node) || !c.listener->onTouchBegan || !claims(*c.node, point, pressed)) {
            continue;
        }
        if (pressed != nullptr) {
            return pressed;  // menus swallow what they claim
        }
        if (c.listener->swallowsTouches()) {
            // An ordinary listener that swallows the touch ends the search, and no item is
            // pressed.
            if (!c.listener->precedesDescendants()) {
                return nullptr;
            }
            // A preceding listener keeps the touch from the rest of the scene but not from its own
            // descendants. If candidate 2 has its subtree end at 5, only 3 and 4 are still asked.
            // The minimum keeps a narrower limit set earlier.
            stop = std::min(stop, c.subtreeEnd);
        }
    }
    return nullptr;
}

std::vector<TapTarget> findTapTargets(engine::Node& scene, engine::Size window) {
    std::vector<engine::MenuItem*> items;
    collectItems(scene, items);
    std::reverse(items.begin(), items.end());  // from the top
    // The centre first, then points towards the corners, for items partly covered.
    static constexpr std::array<engine::Vec2, 5> kSpots = {
        {{0.5f, 0.5f}, {0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}}};
    const engine::Rect screen{0.f, 0.f, window.width, window.height};
    std::vector<TapTarget> targets;
    for (engine::MenuItem* item : items) {
        const engine::Rect box = item->worldBoundingBox();
        for (const engine::Vec2 spot : kSpots) {
            // For a box at (100, 40) of 80 by 20, the centre is (140, 50) and the next point (120,
            // 45).
            const engine::Vec2 point{box.origin.x + box.size.width * spot.x,
                                     box.origin.y + box.size.height * spot.y};
            // Comparing with the item itself rejects points where something else on top would be
            // pressed.
            if (screen.contains(point) && itemPressedAt(scene, point) == item) {
                targets.push_back({item, point, screenOf(*item)});
                break;
            }
        }
    }
    return targets;
}

std::string screenOf(const engine::Node& node) {
    // Trails one step behind the walk, so at the first ancestor with a class name it is that
    // ancestor's direct child. A button in a menu with tag 5 gives the layer's class name followed
    // by "/5".
    const engine::Node* below = &node;
    for (const engine::Node* n = node.parent(); n != nullptr; below = n, n = n->parent()) {
        if (n->className() == nullptr) {
            continue;
        }
        const std::string name = n->className();
        if (name != "CCAlert") {
            return name + "/" + std::to_string(below->tag());
        }
        // An alert by its identifier (kept as its user value when its tag is
        // gone), under the layer that showed it.
        const engine::Node* owner = n->parent();
        return std::string(owner != nullptr && owner->className() != nullptr ? owner->className()
                                                                             : "") +
               "/alert" + std::to_string(n->userValue());
    }
    // No ancestor has a class name.
    return {};
}

}  // namespace monkey
