/*
 * Turns property-list text into an Atlas in two stages. The skeleton (frames and metadata dicts,
 * texture name, positive sheet size) must be complete or nothing is returned; after that each
 * frame is judged alone and a bad one is left out. The lookups return a null pugixml node for
 * anything absent, and a null node answers further queries with nothing, so they chain without
 * checks in between.
 */
#include "engine/render/AtlasPlist.h"

#include <pugixml.hpp>

#include <charconv>  // std::from_chars for strict integer fields
#include <cstring>

namespace engine {
namespace {

// The value element that follows <key>name</key> in a plist dict.
pugi::xml_node dictValue(const pugi::xml_node& dict, const char* name) {
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        if (std::strcmp(key.child_value(), name) == 0) {
            // Keys and values are siblings in a plist dict, so the value is the node right after
            // its key; the first matching key wins.
            return key.next_sibling();
        }
    }
    return {};
}

std::optional<int> integerValue(const pugi::xml_node& dict, const char* name) {
    const pugi::xml_node value = dictValue(dict, name);
    if (!value || std::strcmp(value.name(), "integer") != 0) {
        return std::nullopt;
    }
    std::string_view text = value.child_value();
    while (!text.empty() && (text.front() == ' ' || text.front() == '\n' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    // pugixml turns line ends into '\n' by default, so '\r' needs no case in either loop.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    int result = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    // from_chars stops at the first character it cannot use, so "12px" and "12.5" leave a rest and
    // are refused, as is a number too large for int.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return result;
}

pugi::xml_node dictNamed(const pugi::xml_node& dict, const char* name) {
    const pugi::xml_node value = dictValue(dict, name);
    return value && std::strcmp(value.name(), "dict") == 0 ? value : pugi::xml_node();
}

std::optional<PixelRect> frameRect(const pugi::xml_node& frame, int sheetWidth, int sheetHeight) {
    const auto x = integerValue(frame, "x");
    const auto y = integerValue(frame, "y");
    const auto w = integerValue(frame, "width");
    const auto h = integerValue(frame, "height");
    if (!x || !y || !w || !h) {
        return std::nullopt;
    }
    const PixelRect rect{*x, *y, *w, *h};
    // The sheet size has to be known by now: a 120 wide frame at x 1000 does not fit a 1024 wide
    // sheet and is dropped.
    return rectInside(rect, sheetWidth, sheetHeight) ? std::optional(rect) : std::nullopt;
}

}  // namespace

std::optional<Atlas> parseAtlasPlist(std::string_view xml) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) {
        return std::nullopt;
    }
    const pugi::xml_node root = doc.child("plist").child("dict");
    const pugi::xml_node frames = dictNamed(root, "frames");
    const pugi::xml_node metadata = dictNamed(root, "metadata");
    if (!frames || !metadata) {
        return std::nullopt;
    }
    const pugi::xml_node texture = dictValue(metadata, "texture");
    const auto width = integerValue(metadata, "width");
    const auto height = integerValue(metadata, "height");
    if (!texture || std::strcmp(texture.name(), "string") != 0 || *texture.child_value() == '\0' ||
        !width || !height || *width <= 0 || *height <= 0) {
        return std::nullopt;
    }

    Atlas atlas;
    atlas.texture = texture.child_value();
    atlas.width = *width;
    atlas.height = *height;
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        const pugi::xml_node frame = key.next_sibling();
        if (!frame || std::strcmp(frame.name(), "dict") != 0 || *key.child_value() == '\0') {
            // A malformed entry costs only itself; the loop goes on with the next key.
            continue;
        }
        if (const auto rect = frameRect(frame, atlas.width, atlas.height)) {
            atlas.frames.push_back({key.child_value(), *rect});
        }
    }
    return atlas;
}

}  // namespace engine
