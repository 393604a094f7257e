/*
 * Scales pixel rectangles to texture coordinates and pairs those with the transformed corners of a
 * local rectangle to form quads.
 */
#include "engine/render/QuadBuilder.h"

namespace engine {

UvRect uvOf(const PixelRect& rect, int pictureWidth, int pictureHeight) {
    // An empty picture selects the full 0..1 range, avoiding a division by zero.
    if (pictureWidth <= 0 || pictureHeight <= 0) {
        return {};
    }
    // For example, x 32 and width 32 in a 128-pixel-wide picture give u 0.25 to 0.5.
    const float w = static_cast<float>(pictureWidth);
    const float h = static_cast<float>(pictureHeight);
    return {static_cast<float>(rect.x) / w, static_cast<float>(rect.y) / h,
            static_cast<float>(rect.x + rect.width) / w,
            static_cast<float>(rect.y + rect.height) / h};
}

DrawQuad makeQuad(const Texture* texture, const AffineTransform& toWorld, const Rect& local,
                  const UvRect& uv, Color4B color) {
    DrawQuad quad;
    quad.texture = texture;
    // Corners run bottom-left, bottom-right, top-right, top-left; local y grows upwards but v
    // downwards, so minY pairs with v1.
    quad.corners[0] = {toWorld.apply({local.minX(), local.minY()}), {uv.u0, uv.v1}, color};
    quad.corners[1] = {toWorld.apply({local.maxX(), local.minY()}), {uv.u1, uv.v1}, color};
    quad.corners[2] = {toWorld.apply({local.maxX(), local.maxY()}), {uv.u1, uv.v0}, color};
    quad.corners[3] = {toWorld.apply({local.minX(), local.maxY()}), {uv.u0, uv.v0}, color};
    return quad;
}

}  // namespace engine
