// Plans the draw calls of a frame: quads that share a texture go into one
// batch (one SDL_RenderGeometry call). A quad joins an earlier batch of its
// texture when no quad drawn between that batch and itself overlaps it, so
// the frame looks exactly as if it were drawn in list order, with fewer calls:
// a screen of buttons from one atlas, each with its label, needs one call for
// the buttons instead of one per button.
// Overlap is judged on axis-aligned bounding boxes; the search looks back over
// a bounded number of batches so a frame costs O(quads).
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace engine {

class Texture;

// An axis-aligned box in output pixels.
struct PixelBox {
    float x0 = 0.f;
    float y0 = 0.f;
    float x1 = 0.f;
    float y1 = 0.f;

    bool overlaps(const PixelBox& o) const {
        return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
};

class BatchPlanner {
  public:
    struct Batch {
        const Texture* texture = nullptr;
        PixelBox bounds;                 // union of the quads' boxes
        std::vector<std::size_t> quads;  // indices into the frame, in drawing order
    };

    // How far back a quad may move: this many batches.
    static constexpr std::size_t kLookBack = 32;

    // Plans one frame. boxes[i] bounds quad i (textures[i] its texture).
    void plan(std::span<const Texture* const> textures, std::span<const PixelBox> boxes);

    // The batches of the last plan, in drawing order.
    std::span<const Batch> batches() const { return {batches_.data(), used_}; }

  private:
    bool blocks(const Batch& batch, const PixelBox& box, std::span<const PixelBox> boxes) const;

    std::vector<Batch> batches_;  // kept across frames so their index lists keep their memory
    std::size_t used_ = 0;
};

}  // namespace engine
