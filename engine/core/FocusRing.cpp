/*
 * Draws a rectangular frame from four solid quads: surround makes the node's content box the
 * frame's outer edge, and draw lays the bars just inside it.
 */
#include "engine/core/FocusRing.h"

#include "engine/core/QuadOps.h"

namespace engine {

RefPtr<FocusRing> FocusRing::create() {
    return make<FocusRing>();
}

void FocusRing::surround(const Rect& box) {
    // The margin is 4 + 5 = 9 on each side, so a 100 by 40 box gets a ring of 118 by 58.
    constexpr float kOut = kGap + kThickness;
    setAnchorPoint({0.f, 0.f});
    setPosition(box.minX() - kOut, box.minY() - kOut);
    setContentSize({box.size.width + 2.f * kOut, box.size.height + 2.f * kOut});
}

void FocusRing::draw(DrawList& out, const DrawContext& context) {
    const Size size = contentSize();
    const float t = kThickness;
    const Color4B colour = context.color();
    // The side bars stop short of the top and bottom ones, so a translucent colour is not blended
    // twice at the corners.
    const Rect bars[] = {
        {0.f, 0.f, size.width, t},                      // bottom
        {0.f, size.height - t, size.width, t},          // top
        {0.f, t, t, size.height - 2.f * t},             // left
        {size.width - t, t, t, size.height - 2.f * t},  // right
    };
    for (const Rect& bar : bars) {
        out.add(makeQuad(context.world, bar, colour));
    }
}

}  // namespace engine
