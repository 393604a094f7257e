#include "engine/core/QuadOps.h"

#include <algorithm>
#include <cmath>  // std::fabs, std::lround for edge tests and colour blending

namespace engine {

namespace {

enum Corner { kBottomLeft = 0, kBottomRight = 1, kTopRight = 2, kTopLeft = 3 };

constexpr float kEpsilon = 1e-4f;

bool nearlyZero(float v) {
    return std::fabs(v) <= kEpsilon;
}

Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}

std::uint8_t lerp(std::uint8_t a, std::uint8_t b, float t) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(a + (b - a) * t), 0L, 255L));
}

Color4B lerp(Color4B a, Color4B b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// The vertex at (s, t) of the quad: s runs bottom-left to bottom-right, t runs
// bottom-left to top-left; attributes are blended bilinearly.
DrawVertex at(const DrawQuad& q, float s, float t) {
    const DrawVertex* c = q.corners;
    const Vec2 bottomPos = lerp(c[kBottomLeft].position, c[kBottomRight].position, s);
    const Vec2 topPos = lerp(c[kTopLeft].position, c[kTopRight].position, s);
    const Vec2 bottomUv = lerp(c[kBottomLeft].uv, c[kBottomRight].uv, s);
    const Vec2 topUv = lerp(c[kTopLeft].uv, c[kTopRight].uv, s);
    const Color4B bottomColor = lerp(c[kBottomLeft].color, c[kBottomRight].color, s);
    const Color4B topColor = lerp(c[kTopLeft].color, c[kTopRight].color, s);
    return {lerp(bottomPos, topPos, t), lerp(bottomUv, topUv, t), lerp(bottomColor, topColor, t)};
}

// The parameter range [lo, hi] of an edge from a to a + length whose points
// lie inside [minV, maxV]; false when none do.
bool clipRange(float a, float length, float minV, float maxV, float& lo, float& hi) {
    if (nearlyZero(length)) {
        lo = 0.f;
        hi = 1.f;
        return a >= minV - kEpsilon && a <= maxV + kEpsilon;
    }
    float t0 = (minV - a) / length;
    float t1 = (maxV - a) / length;
    if (t0 > t1) {
        std::swap(t0, t1);
    }
    lo = std::max(0.f, t0);
    hi = std::min(1.f, t1);
    return lo < hi;
}

Rect boundsOf(const DrawQuad& q) {
    float x0 = q.corners[0].position.x, x1 = x0, y0 = q.corners[0].position.y, y1 = y0;
    for (const DrawVertex& v : q.corners) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

bool inside(const Rect& inner, const Rect& outer) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() &&
           inner.minY() >= outer.minY() && inner.maxY() <= outer.maxY();
}

}  // namespace

DrawQuad makeQuad(const AffineTransform& world, const Rect& local, Color4B color,
                  const Texture* texture, Vec2 uvTopLeft, Vec2 uvBottomRight) {
    DrawQuad q;
    q.texture = texture;
    q.corners[kBottomLeft] = {
        world.apply({local.minX(), local.minY()}), {uvTopLeft.x, uvBottomRight.y}, color};
    q.corners[kBottomRight] = {world.apply({local.maxX(), local.minY()}), uvBottomRight, color};
    q.corners[kTopRight] = {
        world.apply({local.maxX(), local.maxY()}), {uvBottomRight.x, uvTopLeft.y}, color};
    q.corners[kTopLeft] = {world.apply({local.minX(), local.maxY()}), uvTopLeft, color};
    return q;
}

bool clipQuad(const DrawQuad& quad, const Rect& clip, DrawQuad& out) {
    const Rect bounds = boundsOf(quad);
    if (inside(bounds, clip)) {
        out = quad;
        return true;
    }
    if (!overlaps(bounds, clip)) {
        return false;
    }
    const Vec2 origin = quad.corners[kBottomLeft].position;
    const Vec2 alongS = quad.corners[kBottomRight].position - origin;
    const Vec2 alongT = quad.corners[kTopLeft].position - origin;
    float s0 = 0.f, s1 = 1.f, t0 = 0.f, t1 = 1.f;
    bool kept = false;
    if (nearlyZero(alongS.y) && nearlyZero(alongT.x)) {  // s runs along x, t along y
        kept = clipRange(origin.x, alongS.x, clip.minX(), clip.maxX(), s0, s1) &&
               clipRange(origin.y, alongT.y, clip.minY(), clip.maxY(), t0, t1);
    } else if (nearlyZero(alongS.x) && nearlyZero(alongT.y)) {  // a quarter turn
        kept = clipRange(origin.y, alongS.y, clip.minY(), clip.maxY(), s0, s1) &&
               clipRange(origin.x, alongT.x, clip.minX(), clip.maxX(), t0, t1);
    } else {
        out = quad;  // skewed by a rotation: kept whole, it meets the clip
        return true;
    }
    if (!kept) {
        return false;
    }
    out.texture = quad.texture;
    out.corners[kBottomLeft] = at(quad, s0, t0);
    out.corners[kBottomRight] = at(quad, s1, t0);
    out.corners[kTopRight] = at(quad, s1, t1);
    out.corners[kTopLeft] = at(quad, s0, t1);
    return true;
}

}  // namespace engine
