/*
 * Keeps a rendered picture of the text in step with the label's properties. Each setter compares
 * first and calls render() only on a real change, since that goes through the text renderer and
 * resets the content size. draw() then just places the finished picture as one quad.
 */
#include "engine/render/Label.h"

#include <cmath>  // std::lround for the font's pixel size

#include "engine/core/QuadOps.h"
#include "engine/render/RenderResources.h"

namespace engine {

RefPtr<Label> Label::create(std::string text, std::string fontFile, float fontSize, float width,
                            TextAlign align) {
    return make<Label>(std::move(text), std::move(fontFile), fontSize, width, align);
}

Label::Label(std::string text, std::string fontFile, float fontSize, float width, TextAlign align)
    : text_(std::move(text)), fontSize_(fontSize) {
    style_.fontName = std::move(fontFile);
    style_.width = width > 0.f ? width : 0.f;
    style_.align = align;
    setAnchorPoint({0.5f, 0.5f});
    render();
}

// A fontSize_ of 23.5 is rendered at 24 pixels, while 0.9 falls below the lower limit and becomes
// 0.
void Label::render() {
    // Sizes are whole pixels; anything that is not a positive number gives no text.
    style_.size =
        fontSize_ >= 1.f && fontSize_ < 4096.f ? static_cast<int>(std::lround(fontSize_)) : 0;
    rendered_ = RenderResources::instance().text().render(text_, style_);
    setContentSize(rendered_->size);
    markDirty();
}

void Label::setText(std::string text) {
    if (text != text_) {
        text_ = std::move(text);
        render();
    }
}

void Label::setFontFile(std::string fontFile) {
    if (fontFile != style_.fontName) {
        style_.fontName = std::move(fontFile);
        render();
    }
}

void Label::setFontSize(float size) {
    // Compares the size as given, not as rounded: going from 20.2 to 20.4 renders again although
    // both give 20 pixels.
    if (size != fontSize_) {
        fontSize_ = size;
        render();
    }
}

void Label::setWidth(float width) {
    // Normalised before the comparison, so -5 on an unwrapped label equals the stored 0 and costs
    // no render.
    const float w = width > 0.f ? width : 0.f;
    if (w != style_.width) {
        style_.width = w;
        render();
    }
}

void Label::setAlignment(TextAlign align) {
    if (align != style_.align) {
        style_.align = align;
        render();
    }
}

void Label::draw(DrawList& out, const DrawContext& context) {
    if (!rendered_ || !rendered_->picture) {
        return;
    }
    const Picture& picture = *rendered_->picture;
    // The text occupies rect within the picture, so only that part is mapped onto the quad.
    const UvRect uv = uvOf(rendered_->rect, picture.pixelWidth(), picture.pixelHeight());
    const Size size = rendered_->size;
    out.add(makeQuad(context.world, {0.f, 0.f, size.width, size.height}, context.color(), &picture,
                     uv.topLeft, uv.bottomRight));
}

}  // namespace engine
