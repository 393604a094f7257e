// Building draw quads: a rectangle in a node's own space, its transform to
// the window, the part of the picture it shows and its colour.
#pragma once

#include "engine/core/DrawList.h"
#include "engine/core/Geometry.h"
#include "engine/core/Texture.h"
#include "engine/render/AtlasPlist.h"

namespace engine {

// Texture coordinates of a picture part: (u0, v0) its top-left, (u1, v1) its
// bottom-right, 0..1 over the picture.
struct UvRect {
    float u0 = 0.f;
    float v0 = 0.f;
    float u1 = 1.f;
    float v1 = 1.f;
};

// The texture coordinates of `rect` in a picture of the given pixel size.
UvRect uvOf(const PixelRect& rect, int pictureWidth, int pictureHeight);

// A quad covering `local` (y up) moved by `toWorld`; the top of `local` shows
// the top of the picture part. A null texture makes a solid fill.
DrawQuad makeQuad(const Texture* texture, const AffineTransform& toWorld, const Rect& local,
                  const UvRect& uv, Color4B color);

}  // namespace engine
