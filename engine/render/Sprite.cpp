/*
 * Makes sprites from named frames or picture files and draws the shown rectangle as one textured
 * quad. Each change of frame or rectangle also resets the content size and marks the node dirty,
 * so the quad that draw builds from them stays in step. Rectangles chosen by callers are checked
 * against the picture before they are stored.
 */
#include "engine/render/Sprite.h"

#include "engine/core/QuadOps.h"
#include "engine/render/RenderResources.h"

namespace engine {
namespace {

Size sizeOf(const PixelRect& rect) {
    return {static_cast<float>(rect.width), static_cast<float>(rect.height)};
}

}  // namespace

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return makePictureNode<Sprite>(frameName, true);
}

RefPtr<Sprite> Sprite::create(const std::string& file) {
    return makePictureNode<Sprite>(file, false);
}

RefPtr<Sprite> Sprite::create(const std::string& file, const PixelRect& textureRect) {
    std::optional<SpriteFrame> frame = RenderResources::instance().pictureFile(file);
    if (!frame ||
        !rectInside(textureRect, frame->picture->pixelWidth(), frame->picture->pixelHeight())) {
        return nullptr;
    }
    // Only this local SpriteFrame is narrowed; the picture it points to is shared and stays whole.
    frame->rect = textureRect;
    return make<Sprite>(std::move(*frame), file);
}

Sprite::Sprite(SpriteFrame frame, std::string pictureName)
    : frame_(std::move(frame)), pictureName_(std::move(pictureName)) {
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(sizeOf(frame_.rect));
}

void Sprite::setSpriteFrame(SpriteFrame frame, std::string pictureName) {
    if (!frame.picture) {
        return;
    }
    frame_ = std::move(frame);
    pictureName_ = std::move(pictureName);
    setContentSize(sizeOf(frame_.rect));
    markDirty();
}

bool Sprite::setTextureRect(const PixelRect& rect) {
    if (!frame_.picture ||
        !rectInside(rect, frame_.picture->pixelWidth(), frame_.picture->pixelHeight())) {
        return false;
    }
    frame_.rect = rect;
    setContentSize(sizeOf(rect));
    markDirty();
    return true;
}

// The constructor does not check its frame, so a sprite built without a picture ends here. The
// quad spans contentSize, not the rectangle, so setting another content size stretches the
// picture.
void Sprite::draw(DrawList& out, const DrawContext& context) {
    if (!frame_.picture) {
        return;
    }
    const Size size = contentSize();
    const UvRect uv =
        uvOf(frame_.rect, frame_.picture->pixelWidth(), frame_.picture->pixelHeight());
    out.add(makeQuad(context.world, {0.f, 0.f, size.width, size.height}, context.color(),
                     frame_.picture.get(), uv.topLeft, uv.bottomRight));
}

}  // namespace engine
