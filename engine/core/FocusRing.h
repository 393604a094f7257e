// The outline that marks the control keys act on: a frame of four solid bars
// around a box, a small gap away from it, in the node's own colour. It sits
// outside the box so that it shows on the background around any button face.
#pragma once

#include "engine/core/Node.h"

namespace engine {

class FocusRing : public Node {
  public:
    static constexpr float kGap = 4.f;        // design units between the box and the frame
    static constexpr float kThickness = 5.f;  // width of each bar

    static RefPtr<FocusRing> create();

    const char* typeName() const override { return "FocusRing"; }

    // Frames `box`, given in the parent's space (the ring is not rotated or scaled).
    void surround(const Rect& box);

  protected:
    ~FocusRing() override = default;
    void draw(DrawList& out, const DrawContext& context) override;
};

}  // namespace engine
