// A node showing text: UTF-8 text in a font file at a size, on one line per
// paragraph or wrapped to a width (then the height follows the lines), each
// line aligned left, centred or right, lines from the top. Glyphs the font
// lacks come from the CJK fallback fonts (see FontLibrary.h).
//
// The text is rendered when the label is made and again only when its text,
// font, size, width or alignment changes; the content size is the rendered
// size. White by default and anchored at the centre; its shown colour and
// opacity tint the glyphs.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/TextRenderer.h"

namespace engine {

class Label : public Node {
  public:
    // `width` 0: no wrapping.
    static RefPtr<Label> create(std::string text, std::string fontFile, float fontSize,
                                float width = 0.f, TextAlign align = TextAlign::Left);
    Label(std::string text, std::string fontFile, float fontSize, float width, TextAlign align);

    const char* typeName() const override { return "Label"; }

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::string& fontFile() const { return style_.fontName; }
    void setFontFile(std::string fontFile);
    float fontSize() const { return fontSize_; }
    void setFontSize(float size);
    float width() const { return style_.width; }
    void setWidth(float width);
    TextAlign alignment() const { return style_.align; }
    void setAlignment(TextAlign align);
    // Lines after wrapping; 0 for an empty text.
    int lineCount() const { return rendered_ ? rendered_->lineCount : 0; }

  protected:
    ~Label() override = default;
    void draw(DrawList& out, const DrawContext& context) override;

  private:
    void render();

    std::string text_;
    float fontSize_;
    TextStyle style_;
    std::shared_ptr<const RenderedText> rendered_;
};

}  // namespace engine
