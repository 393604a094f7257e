// What a tap can reach in the live node tree. The touch dispatch is followed
// as the engine does it (draw order from the top, hidden and clipped
// subtrees skipped, swallowing listeners stopping the search): a menu claims
// a touch on one of its enabled, visible items while it is enabled; a list
// claims touches inside it and still lets its rows' buttons have them; any
// other listener (an alert's) is taken to claim every touch it is offered.
#pragma once

#include <string>
#include <vector>

#include "engine/core/MenuItem.h"
#include "engine/core/Node.h"

namespace monkey {

struct TapTarget {
    engine::MenuItem* item = nullptr;
    engine::Vec2 point;  // a point where a touch reaches the item
    // The screen the item belongs to, such as "StartLayer/5" (the play bar)
    // or "GameScene/1" (the palette): the class of the nearest game layer
    // above it and the tag of that layer's child holding it; for an alert's
    // buttons the layer that shows it and "alert" with its identifier, such
    // as "StartLayer/alert26".
    std::string screen;
};

// The item a touch beginning at `point` would press, or null.
engine::MenuItem* itemPressedAt(engine::Node& scene, engine::Vec2 point);

// Every enabled item that some touch inside `window` would press, in draw
// order from the top.
std::vector<TapTarget> findTapTargets(engine::Node& scene, engine::Size window);

// The screen key of a node (see TapTarget::screen); "" outside any game layer.
std::string screenOf(const engine::Node& node);

}  // namespace monkey
