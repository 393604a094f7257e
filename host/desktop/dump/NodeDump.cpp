#include "host/desktop/dump/NodeDump.h"

#include <initializer_list>

#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/render/Label.h"
#include "engine/render/NinePatch.h"
#include "engine/render/Sprite.h"

namespace desktop {
namespace {

void writeFloats(JsonWriter& out, std::string_view name, std::initializer_list<float> numbers) {
    out.key(name);
    out.beginInlineArray();
    for (const float n : numbers) {
        out.value(n);
    }
    out.endArray();
}

void writeColor(JsonWriter& out, std::string_view name, engine::Color3B c) {
    out.key(name);
    out.beginInlineArray();
    out.value(static_cast<int>(c.r));
    out.value(static_cast<int>(c.g));
    out.value(static_cast<int>(c.b));
    out.endArray();
}

void writeCommonFields(JsonWriter& out, const engine::Node& node) {
    out.field("type", node.typeName());
    if (const char* className = node.className()) {
        out.field("class", className);
    }
    out.field("tag", node.tag());
    out.field("z", node.zOrder());
    if (node.hasUserValue()) {
        out.field("userValue", node.userValue());
    }
    writeFloats(out, "position", {node.position().x, node.position().y});
    writeFloats(out, "anchor", {node.anchorPoint().x, node.anchorPoint().y});
    writeFloats(out, "size", {node.contentSize().width, node.contentSize().height});
    writeFloats(out, "scale", {node.scaleX(), node.scaleY()});
    out.field("rotation", node.rotation());
    out.field("visible", node.isVisible());
    out.field("opacity", static_cast<int>(node.opacity()));
    out.field("shownOpacity", static_cast<int>(node.shownOpacity()));
    writeColor(out, "color", node.color());
    writeColor(out, "shownColor", node.shownColor());
    const engine::Rect box = node.worldBoundingBox();
    writeFloats(out, "box", {box.minX(), box.minY(), box.maxX(), box.maxY()});
    const engine::Size size = node.contentSize();
    const engine::Vec2 centre = node.convertToWorldSpace({size.width / 2.f, size.height / 2.f});
    writeFloats(out, "center", {centre.x, centre.y});
}

void writeKindFields(JsonWriter& out, const engine::Node& node) {
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
        out.field("picture", sprite->pictureName());
    } else if (const auto* patch = dynamic_cast<const engine::NinePatch*>(&node)) {
        out.field("picture", patch->pictureName());
    } else if (const auto* label = dynamic_cast<const engine::Label*>(&node)) {
        out.field("text", label->text());
    } else if (const auto* menu = dynamic_cast<const engine::Menu*>(&node)) {
        out.field("enabled", menu->isEnabled());
    } else if (const auto* item = dynamic_cast<const engine::MenuItem*>(&node)) {
        out.field("enabled", item->isEnabled());
    }
}

}  // namespace

void writeNode(JsonWriter& out, const engine::Node& node) {
    out.beginObject();
    writeCommonFields(out, node);
    writeKindFields(out, node);
    out.key("children");
    out.beginArray();
    for (const auto& child : node.children()) {
        writeNode(out, *child);
    }
    out.endArray();
    out.endObject();
}

}  // namespace desktop
