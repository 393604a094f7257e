// A node and its subtree as JSON for the state dump: every common node field,
// then what the node's kind adds (the picture a sprite shows, a label's text,
// whether a menu or menu item is enabled), then its children in draw order.
#pragma once

#include "engine/core/Node.h"
#include "host/desktop/dump/JsonWriter.h"

namespace desktop {

void writeNode(JsonWriter& out, const engine::Node& node);

}  // namespace desktop
