#include "host/desktop/app/WheelScroll.h"

#include "engine/core/Node.h"
#include "engine/core/TableView.h"

namespace desktop {
namespace {

// The topmost shown table view whose box holds `at`: children drawn later
// are on top, so they are searched first.
engine::TableView* tableViewAt(engine::Node& node, engine::Vec2 at) {
    if (!node.isVisible()) {
        return nullptr;
    }
    const auto& children = node.children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (engine::TableView* found = tableViewAt(**child, at)) {
            return found;
        }
    }
    auto* table = dynamic_cast<engine::TableView*>(&node);
    return table != nullptr && table->worldBoundingBox().contains(at) ? table : nullptr;
}

}  // namespace

bool scrollTableViewAt(engine::Node* scene, engine::Vec2 at, float notches) {
    engine::TableView* table = scene != nullptr ? tableViewAt(*scene, at) : nullptr;
    if (table == nullptr || table->isDragging() || notches == 0.f) {
        return false;
    }
    table->setScrollOffset(table->scrollOffset() - notches * kWheelStep);
    return true;
}

}  // namespace desktop
