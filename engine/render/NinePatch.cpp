#include "engine/render/NinePatch.h"

#include <algorithm>  // std::clamp, std::min

#include "engine/core/QuadOps.h"
#include "engine/render/RenderResources.h"

namespace engine {
namespace {

// Where one axis is cut: the edges of the three strips in the frame's pixels
// (source) and in the node's space (target), both from the strip at the start.
struct Cuts {
    float source[4];
    float target[4];
};

// `start` and `end` are the insets on this axis, `frame` the frame's length
// and `length` the preferred length.
Cuts cutAxis(float start, float end, float frame, float length) {
    float startOut = start;
    float endOut = end;
    if (start + end > length) {  // the caps do not fit: shrink them alike
        const float fit = start + end > 0.f ? length / (start + end) : 0.f;
        startOut = start * fit;
        endOut = end * fit;
    }
    return {{0.f, start, frame - end, frame}, {0.f, startOut, length - endOut, length}};
}

}  // namespace

RefPtr<NinePatch> NinePatch::createWithSpriteFrameName(const std::string& frameName) {
    return makePictureNode<NinePatch>(frameName, true);
}

RefPtr<NinePatch> NinePatch::create(const std::string& file) {
    return makePictureNode<NinePatch>(file, false);
}

NinePatch::NinePatch(SpriteFrame frame, std::string pictureName)
    : frame_(std::move(frame)), pictureName_(std::move(pictureName)) {
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({static_cast<float>(frame_.rect.width), static_cast<float>(frame_.rect.height)});
}

CapInsets NinePatch::capInsets() const {
    const auto w = static_cast<float>(frame_.rect.width);
    const auto h = static_cast<float>(frame_.rect.height);
    if (!insets_) {
        return {w / 3.f, h / 3.f, w / 3.f, h / 3.f};
    }
    // Each limited to the frame, and the two of an axis to its length together.
    const float left = std::clamp(insets_->left, 0.f, w);
    const float top = std::clamp(insets_->top, 0.f, h);
    return {left, top, std::clamp(insets_->right, 0.f, w - left),
            std::clamp(insets_->bottom, 0.f, h - top)};
}

void NinePatch::setCapInsets(CapInsets insets) {
    if (insets_ != insets) {
        insets_ = insets;
        markDirty();
    }
}

void NinePatch::draw(DrawList& out, const DrawContext& context) {
    if (!frame_.picture) {
        return;
    }
    const CapInsets in = capInsets();
    const Size size = contentSize();
    const Cuts xs = cutAxis(in.left, in.right, static_cast<float>(frame_.rect.width), size.width);
    // Rows from the top of the picture, which is the top of the node (y up).
    const Cuts ys = cutAxis(in.top, in.bottom, static_cast<float>(frame_.rect.height), size.height);
    const float pw = static_cast<float>(frame_.picture->pixelWidth());
    const float ph = static_cast<float>(frame_.picture->pixelHeight());
    const float fx = static_cast<float>(frame_.rect.x);
    const float fy = static_cast<float>(frame_.rect.y);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const float x0 = xs.target[col];
            const float x1 = xs.target[col + 1];
            const float top = size.height - ys.target[row];
            const float bottom = size.height - ys.target[row + 1];
            if (x1 - x0 <= 0.f || top - bottom <= 0.f) {
                continue;
            }
            const Vec2 uvTopLeft{(fx + xs.source[col]) / pw, (fy + ys.source[row]) / ph};
            const Vec2 uvBottomRight{(fx + xs.source[col + 1]) / pw,
                                     (fy + ys.source[row + 1]) / ph};
            out.add(makeQuad(context.world, {x0, bottom, x1 - x0, top - bottom}, context.color(),
                             frame_.picture.get(), uvTopLeft, uvBottomRight));
        }
    }
}

}  // namespace engine
