/*
 * Decides whether four vertices form an axis-aligned, single-coloured rectangle and, if so, turns
 * them into whole output pixels plus a texel rectangle with mirror flags.
 */
#include "engine/render/UprightQuad.h"

#include <algorithm>  // std::min, std::max
#include <cmath>      // std::ceil, std::lround

#include "engine/render/QuarterTurn.h"

namespace engine {
namespace {

bool sameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The first pixel whose centre lies at or after `edge`.
int firstCentreFrom(float edge) {
    // An edge at 2.5 gives pixel 2, one at 2.6 gives pixel 3. Quads sharing an edge get the same
    // value, so they neither overlap nor leave a gap.
    return static_cast<int>(std::ceil(edge - 0.5f));
}

int texel(float coordinate, int size) {
    // Rounding absorbs float error: a product of 63.9999 still means texel 64.
    return static_cast<int>(std::lround(coordinate * static_cast<float>(size)));
}

}  // namespace

std::optional<UprightQuad> uprightQuad(const SDL_Vertex* corners, int pictureWidth,
                                       int pictureHeight) {
    const SDL_FPoint& p0 = corners[0].position;
    const SDL_FPoint& p1 = corners[1].position;
    const SDL_FPoint& p2 = corners[2].position;
    const SDL_FPoint& p3 = corners[3].position;
    // The first side may run horizontally or vertically. The comparisons are exact, so even a
    // slight rotation is refused.
    const bool upright = (p0.y == p1.y && p1.x == p2.x && p2.y == p3.y && p3.x == p0.x) ||
                         (p0.x == p1.x && p1.y == p2.y && p2.x == p3.x && p3.y == p0.y);
    if (!upright || p0.x == p2.x || p0.y == p2.y) {
        return std::nullopt;
    }
    for (int i = 1; i < 4; ++i) {
        if (!sameColor(corners[i].color, corners[0].color)) {
            return std::nullopt;
        }
    }
    // Corner 0 and its opposite, corner 2, span the box; the top-left one
    // must carry the picture's top-left texture coordinate.
    const SDL_Vertex& a = p0.x < p2.x ? corners[0] : corners[2];
    const SDL_Vertex& b = p0.x < p2.x ? corners[2] : corners[0];
    const float top = std::min(p0.y, p2.y);
    const float bottom = std::max(p0.y, p2.y);
    UprightQuad quad;
    quad.color = corners[0].color;
    const int x0 = firstCentreFrom(a.position.x);
    const int y0 = firstCentreFrom(top);
    // A quad that covers no pixel centre gets size 0: from 2.6 to 3.4 both edges give 3.
    quad.pixels = {x0, y0, firstCentreFrom(b.position.x) - x0, firstCentreFrom(bottom) - y0};
    quad.source = {};
    if (pictureWidth > 0 && pictureHeight > 0) {
        if (textureTurnedAcrossBox(corners)) {
            return std::nullopt;
        }
        // The left corner `a` may be the lower one, so the top coordinate comes from whichever
        // corner lies at `top`.
        const float vTop = a.position.y == top ? a.tex_coord.y : b.tex_coord.y;
        const float vBottom = a.position.y == top ? b.tex_coord.y : a.tex_coord.y;
        quad.mirroredAcross = a.tex_coord.x > b.tex_coord.x;
        quad.mirroredDown = vTop > vBottom;
        // Ordering the coordinates keeps the size from going negative: 0.75 to 0.25 across 128
        // texels gives 32 to 96, with mirroredAcross set.
        const int u0 = texel(std::min(a.tex_coord.x, b.tex_coord.x), pictureWidth);
        const int u1 = texel(std::max(a.tex_coord.x, b.tex_coord.x), pictureWidth);
        const int v0 = texel(std::min(vTop, vBottom), pictureHeight);
        const int v1 = texel(std::max(vTop, vBottom), pictureHeight);
        quad.source = {u0, v0, u1 - u0, v1 - v0};
    }
    return quad;
}

}  // namespace engine
