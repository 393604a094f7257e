// A picture stretched to a preferred size without stretching its border: the
// picture is cut into three columns and three rows by the cap insets; corners
// keep their size, edges stretch along their length, the centre both ways.
// Without insets given, each inset is a third of the picture's side. When the
// preferred size is smaller than the two caps of a side together, those caps
// shrink in proportion and the middle disappears.
//
// The preferred size is the content size; anchored at the centre, tinted by
// the shown colour and opacity like a sprite.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {

// Widths of the border strips in the frame's pixels.
struct CapInsets {
    float left = 0.f;
    float top = 0.f;
    float right = 0.f;
    float bottom = 0.f;
    constexpr bool operator==(const CapInsets&) const = default;
};

class NinePatch : public Node {
  public:
    // Null when the cache has no frame of that name.
    static RefPtr<NinePatch> createWithSpriteFrameName(const std::string& frameName);
    // Null when the file cannot be read as a picture.
    static RefPtr<NinePatch> create(const std::string& file);
    // Starts at the frame's own size. The frame must have a picture.
    NinePatch(SpriteFrame frame, std::string pictureName);

    const char* typeName() const override { return "NinePatch"; }
    const std::string& pictureName() const { return pictureName_; }
    const SpriteFrame& spriteFrame() const { return frame_; }

    Size preferredSize() const { return contentSize(); }
    void setPreferredSize(Size size) { setContentSize(size); }

    // The insets in use: the ones set (each limited to the frame), else a
    // third of each side.
    CapInsets capInsets() const;
    void setCapInsets(CapInsets insets);

  protected:
    ~NinePatch() override = default;
    void draw(DrawList& out, const DrawContext& context) override;

  private:
    SpriteFrame frame_;
    std::string pictureName_;
    std::optional<CapInsets> insets_;
};

}  // namespace engine
