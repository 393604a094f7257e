// A rectangle of a picture in its pixels, as pictures store them: top-left
// corner, y down.
#pragma once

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

}  // namespace engine
