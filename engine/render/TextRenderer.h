// Text to pictures with SDL2_ttf: UTF-8 text in a font file at a size, one
// line per paragraph or wrapped to a width, each line aligned left, centred or
// right inside the text's width, lines from the top. Glyphs are white with
// straight alpha so that a vertex colour tints them. Characters the font lacks
// are drawn with the CJK fallbacks of the font library (runs split by
// TTF_GlyphIsProvided32).
//
// Results are shared: the same text, font, size, width and alignment give the
// same result while anyone holds it, and the most recent results stay cached
// a while after their last holder let go: the last 128 small ones (those the
// text atlas takes), the last 4 large ones.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/core/Geometry.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Picture.h"
#include "engine/render/PixelRect.h"
#include "engine/render/TextAtlas.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    std::string fontName;
    int size = 12;      // pixel height of the font (1 pixel = 1 design unit)
    float width = 0.f;  // 0: no wrapping, the text is as wide as its widest line
    TextAlign align = TextAlign::Left;
};

struct RenderedText {
    // The picture holding the text and where on it: small texts share pages
    // of a text atlas (so that many labels draw in one call), larger ones get
    // a picture of their own. Null when there is nothing to draw (empty text).
    std::shared_ptr<Picture> picture;
    PixelRect rect;
    Size size;  // design units: the width (given, or the widest line) x the lines' height
    int lineCount = 0;
    std::shared_ptr<const void> atlasHold;  // keeps the atlas place while the text lives
};

class TextRenderer {
  public:
    explicit TextRenderer(ByteLoader loader = readFileBytes);

    // Both drop the cached results.
    void setLoader(ByteLoader loader);
    void setCjkScript(CjkScript script);
    CjkScript cjkScript() const { return fonts_.cjkScript(); }

    std::shared_ptr<const RenderedText> render(const std::string& text, const TextStyle& style);

  private:
    using Key = std::tuple<std::string, std::string, int, int, TextAlign>;

    RenderedText rasterize(const std::string& text, const TextStyle& style, int width);
    void dropCache();

    FontLibrary fonts_;
    TextAtlas atlas_;
    std::map<Key, std::weak_ptr<const RenderedText>> cache_;
    // Keep recent results alive: small ones (those the text atlas takes) and large ones.
    std::deque<std::shared_ptr<const RenderedText>> recent_;
    std::deque<std::shared_ptr<const RenderedText>> recentLarge_;
};

}  // namespace engine
