/*
 * Assigns quads to batches in one greedy pass. Each quad searches back from the newest batch until
 * it meets its texture, a batch it overlaps or the look-back limit, and opens a new batch when no
 * match was found. The two input spans run in parallel, so boxes needs an entry for every texture.
 */
#include "engine/render/BatchPlanner.h"

#include <algorithm>  // std::min, std::max

namespace engine {

bool BatchPlanner::blocks(const Batch& batch, const PixelBox& box,
                          std::span<const PixelBox> boxes) const {
    // The union box rules out most distant batches without visiting their quads.
    if (!batch.bounds.overlaps(box)) {
        return false;
    }
    return std::any_of(batch.quads.begin(), batch.quads.end(),
                       [&](std::size_t q) { return boxes[q].overlaps(box); });
}

void BatchPlanner::plan(std::span<const Texture* const> textures, std::span<const PixelBox> boxes) {
    used_ = 0;
    for (std::size_t i = 0; i < textures.size(); ++i) {
        const PixelBox& box = boxes[i];
        Batch* target = nullptr;
        // With 40 batches in use, batches 39 down to 8 are searched.
        const std::size_t oldest = used_ > kLookBack ? used_ - kLookBack : 0;
        for (std::size_t b = used_; b > oldest; --b) {
            Batch& candidate = batches_[b - 1];
            if (candidate.texture == textures[i]) {
                target = &candidate;
                break;
            }
            if (blocks(candidate, box, boxes)) {
                break;
            }
        }
        if (target == nullptr) {
            if (used_ == batches_.size()) {
                batches_.emplace_back();
            }
            target = &batches_[used_++];
            target->texture = textures[i];
            target->bounds = box;
            // Clearing a reused batch keeps its list's capacity.
            target->quads.clear();
        }
        target->quads.push_back(i);
        target->bounds = {std::min(target->bounds.x0, box.x0), std::min(target->bounds.y0, box.y0),
                          std::max(target->bounds.x1, box.x1), std::max(target->bounds.y1, box.y1)};
    }
}

}  // namespace engine
