// What one frame draws: an ordered list of textured, tinted quads in window
// design units (origin bottom-left, y up). The scene graph fills it while it
// visits the nodes in draw order; the renderer backend turns it into pixels.
// A quad with a null texture is a solid colour fill.
#pragma once

#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

class Texture;

struct DrawVertex {
    Vec2 position;  // window design units
    Vec2 uv;        // 0..1 over the texture, (0, 0) at the picture's top-left
    Color4B color;  // tint and opacity, multiplied with the texture
};

struct DrawQuad {
    const Texture* texture = nullptr;  // null: solid fill with the vertex colours
    // Corners in the order bottom-left, bottom-right, top-right, top-left.
    DrawVertex corners[4];
};

class DrawList {
  public:
    void clear() { quads_.clear(); }
    void add(const DrawQuad& quad) { quads_.push_back(quad); }
    const std::vector<DrawQuad>& quads() const { return quads_; }
    bool empty() const { return quads_.empty(); }

  private:
    std::vector<DrawQuad> quads_;
};

// Receives a finished frame. The renderer backend implements it; the director
// hands it a frame only when something visible changed.
class FrameSink {
  public:
    virtual ~FrameSink() = default;
    virtual void drawFrame(const DrawList& frame) = 0;
};

}  // namespace engine
