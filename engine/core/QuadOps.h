// Building and clipping the quads of a DrawList. Drawing hooks use makeQuad to
// turn a rectangle of their own space into a window-space quad; nodes that clip
// their children (table views) use clipQuad.
#pragma once

#include "engine/core/DrawList.h"
#include "engine/core/Geometry.h"

namespace engine {

// The rectangle `local` of a node's space through `world`, tinted `color`.
// uvTopLeft / uvBottomRight select the part of the texture (0..1, origin at
// the picture's top-left); a null texture gives a solid fill.
DrawQuad makeQuad(const AffineTransform& world, const Rect& local, Color4B color,
                  const Texture* texture = nullptr, Vec2 uvTopLeft = {0.f, 0.f},
                  Vec2 uvBottomRight = {1.f, 1.f});

// Clips `quad` to the window-space rectangle `clip` into `out`; false when
// nothing is left. Axis-aligned quads (any multiple of 90 degrees) are cut
// exactly, with texture coordinates and colours interpolated; other quads are
// kept whole when their box meets `clip` and dropped otherwise.
bool clipQuad(const DrawQuad& quad, const Rect& clip, DrawQuad& out);

}  // namespace engine
