// A rectangle of a picture in its pixels, as pictures store them (top-left
// corner, y down), and the texture coordinates that select it.
#pragma once

#include "engine/core/Geometry.h"

namespace engine {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// True when `rect` is non-empty and lies inside a width x height picture
// (compared as differences so that huge values cannot overflow).
constexpr bool rectInside(const PixelRect& rect, int width, int height) {
    return rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0 && rect.width <= width &&
           rect.x <= width - rect.width && rect.height <= height && rect.y <= height - rect.height;
}

// Texture coordinates, 0..1 over a picture, (0, 0) at its top-left.
struct UvRect {
    Vec2 topLeft{0.f, 0.f};
    Vec2 bottomRight{1.f, 1.f};
};

// The texture coordinates of `rect` in a picture of the given pixel size.
constexpr UvRect uvOf(const PixelRect& rect, int pictureWidth, int pictureHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0) {
        return {};
    }
    const float w = static_cast<float>(pictureWidth);
    const float h = static_cast<float>(pictureHeight);
    return {{static_cast<float>(rect.x) / w, static_cast<float>(rect.y) / h},
            {static_cast<float>(rect.x + rect.width) / w,
             static_cast<float>(rect.y + rect.height) / h}};
}

}  // namespace engine
