// A node showing a picture: a frame of the sprite-frame cache, or a picture
// file (optionally only a rectangle of it). Its content size is the frame's
// size in pixels (1 pixel = 1 design unit); it is anchored at its centre and
// tinted by its shown colour and opacity.
#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {

class Sprite : public Node {
  public:
    // Null when the cache has no frame of that name.
    static RefPtr<Sprite> createWithSpriteFrameName(const std::string& frameName);
    // Null when the file cannot be read as a picture.
    static RefPtr<Sprite> create(const std::string& file);
    // Only `textureRect` of the file; null also when the rectangle leaves the picture.
    static RefPtr<Sprite> create(const std::string& file, const PixelRect& textureRect);
    // `pictureName` is what the dump shows for it. The frame must have a picture.
    Sprite(SpriteFrame frame, std::string pictureName);

    const char* typeName() const override { return "Sprite"; }

    // The frame or file name the sprite shows.
    const std::string& pictureName() const { return pictureName_; }
    const SpriteFrame& spriteFrame() const { return frame_; }
    // Shows another frame (a frame without picture is ignored); the content
    // size follows the frame.
    void setSpriteFrame(SpriteFrame frame, std::string pictureName);
    // Shows another rectangle of the same picture; false (and no change) when
    // it leaves the picture.
    bool setTextureRect(const PixelRect& rect);

  protected:
    ~Sprite() override = default;
    void draw(DrawList& out, const DrawContext& context) override;

  private:
    SpriteFrame frame_;
    std::string pictureName_;
};

}  // namespace engine
