/*
 * Turns a string and a style into a picture of white text with straight alpha, and remembers the
 * results. render looks up the key and calls rasterize on a miss; rasterize picks a font for each
 * character, breaks the lines, draws runs of one font onto a canvas and hands that to the atlas or
 * wraps it as its own picture. The cache map holds weak pointers, so a result lives as long as a
 * caller or one of the two recent queues holds it. Changing the loader or the script drops the map
 * and the queues.
 */
#include "engine/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>  // std::max, std::min, std::all_of
#include <cmath>      // std::lround for the pixel width
#include <cstdint>

#include "engine/render/TextLayout.h"
#include "engine/render/Utf8.h"

namespace engine {
namespace {

// Results kept alive after their last holder: many small texts (a list row
// that comes back, a count that changes back), few large ones, which hold a
// picture and a texture of their own (a tutorial page is half a megabyte).
constexpr std::size_t kRecentResults = 128;
constexpr std::size_t kRecentLargeResults = 4;
constexpr int kMaxTextPixels = 8192;  // within every renderer's texture limit here

// The text with the index of the font (in the chain) that draws each character.
class FontRuns {
  public:
    // Spaces take the font of the last visible character, or the main font at the start of the
    // text. The chain is kept by reference: it must outlive this object and must not be empty when
    // there is text to visit.
    FontRuns(std::u32string text, const std::vector<TTF_Font*>& chain)
        : text_(std::move(text)), chain_(chain), font_(text_.size(), 0) {
        std::size_t previous = 0;
        for (std::size_t i = 0; i < text_.size(); ++i) {
            const char32_t c = text_[i];
            if (isLayoutSpace(c) || c == U'\n') {
                font_[i] = previous;  // spaces do not split a run
                continue;
            }
            std::size_t chosen = 0;  // nobody has it: the main font draws its missing-glyph mark
            for (std::size_t k = 0; k < chain_.size(); ++k) {
                if (TTF_GlyphIsProvided32(chain_[k], static_cast<Uint32>(c)) != 0) {
                    chosen = k;
                    break;
                }
            }
            font_[i] = chosen;
            previous = chosen;
        }
    }

    const std::u32string& text() const { return text_; }

    // Calls visit(font, utf8) for each run of one font in [begin, end).
    template <typename Visit>
    void forEachRun(std::size_t begin, std::size_t end, Visit&& visit) const {
        // Font indices 0 0 1 1 0 give three visits. The string passed to visit is a temporary that
        // ends with the call.
        while (begin < end) {
            std::size_t runEnd = begin + 1;
            while (runEnd < end && font_[runEnd] == font_[begin]) {
                ++runEnd;
            }
            visit(chain_[font_[begin]],
                  encodeUtf8(std::u32string_view(text_).substr(begin, runEnd - begin)));
            begin = runEnd;
        }
    }

    // Adds up the same run widths by which rasterize advances its pen, so line breaking, alignment
    // and drawing agree.
    int width(std::size_t begin, std::size_t end) const {
        int total = 0;
        forEachRun(begin, end,
                   [&](TTF_Font* font, const std::string& utf8) { total += runWidth(font, utf8); });
        return total;
    }

    static int runWidth(TTF_Font* font, const std::string& utf8) {
        int w = 0;
        return TTF_SizeUTF8(font, utf8.c_str(), &w, nullptr) == 0 ? w : 0;
    }

    // The fonts that draw at least one character, by index.
    std::vector<TTF_Font*> usedFonts() const {
        // Spaces count as well: a leading one brings in the main font and its line height, even if
        // another font draws all the glyphs.
        std::vector<bool> used(chain_.size(), false);
        for (std::size_t i = 0; i < text_.size(); ++i) {
            used[font_[i]] = true;
        }
        std::vector<TTF_Font*> fonts;
        for (std::size_t k = 0; k < chain_.size(); ++k) {
            if (used[k]) {
                fonts.push_back(chain_[k]);
            }
        }
        return fonts;
    }

  private:
    std::u32string text_;
    const std::vector<TTF_Font*>& chain_;
    std::vector<std::size_t> font_;
};

// Draws the coverage of a white run (TTF's blended output) into the white
// canvas, keeping the larger alpha where neighbouring runs overlap.
void stampCoverage(SDL_Surface& canvas, SDL_Surface& run, int left, int top) {
    SurfacePtr converted;
    SDL_Surface* source = &run;
    if (run.format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted.reset(SDL_ConvertSurfaceFormat(&run, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!converted) {
            return;
        }
        source = converted.get();
    }
    SDL_LockSurface(source);
    // Clips the run to the canvas: with left = -3 the first three columns are skipped.
    const int x0 = std::max(0, -left);
    const int y0 = std::max(0, -top);
    const int x1 = std::min(source->w, canvas.w - left);
    const int y1 = std::min(source->h, canvas.h - top);
    for (int y = y0; y < y1; ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(
            static_cast<const unsigned char*>(source->pixels) + y * source->pitch);
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(canvas.pixels) +
                                                     (y + top) * canvas.pitch);
        for (int x = x0; x < x1; ++x) {
            std::uint32_t& pixel = out[x + left];
            // Both values have 0xFFFFFF as colour, so comparing whole pixels compares their alpha:
            // 0x40FFFFFF against 0x80FFFFFF keeps the latter. This needs a canvas that starts out
            // white.
            pixel = std::max(pixel, (in[x] & 0xFF000000u) | 0x00FFFFFFu);
        }
    }
    SDL_UnlockSurface(source);
}

// Whether `font` has a glyph for every character of `text` that is drawn.
bool drawsEveryGlyph(TTF_Font* font, const std::u32string& text) {
    return std::all_of(text.begin(), text.end(), [font](char32_t c) {
        return isLayoutSpace(c) || c == U'\n' ||
               TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)) != 0;
    });
}

// The offset is negative when a line is wider than the box, for instance a single character wider
// than the wrap width; stampCoverage then cuts off what sticks out.
int alignOffset(TextAlign align, int boxWidth, int lineWidth) {
    switch (align) {
        case TextAlign::Center:
            return (boxWidth - lineWidth) / 2;
        case TextAlign::Right:
            return boxWidth - lineWidth;
        case TextAlign::Left:
            break;
    }
    return 0;
}

}  // namespace

TextRenderer::TextRenderer(ByteLoader loader) : fonts_(std::move(loader)) {}

void TextRenderer::setLoader(ByteLoader loader) {
    dropCache();
    fonts_.setLoader(std::move(loader));
}

void TextRenderer::setCjkScript(CjkScript script) {
    if (script != fonts_.cjkScript()) {
        dropCache();
        fonts_.setCjkScript(script);
    }
}

// Results that callers still hold stay valid, and so do their atlas places; they are just not
// found again.
void TextRenderer::dropCache() {
    cache_.clear();
    recent_.clear();
    recentLarge_.clear();
}

std::shared_ptr<const RenderedText> TextRenderer::render(const std::string& text,
                                                         const TextStyle& style) {
    // The cap keeps the conversion to int in range. Rounding lets widths 99.6 and 100.2 share one
    // entry, and a width below half a pixel becomes 0, which means no wrapping.
    const int width =
        style.width > 0.f ? static_cast<int>(std::lround(std::min(style.width, 1e6f))) : 0;
    // The key has no loader or script in it, which is why changing either must drop the cache.
    const Key key{text, style.fontName, style.size, width, style.align};
    if (auto found = cache_.find(key); found != cache_.end()) {
        // A hit does not renew the result's place in the recent queue; results leave it in the
        // order they were made.
        if (std::shared_ptr<const RenderedText> alive = found->second.lock()) {
            return alive;
        }
    }
    auto result = std::make_shared<const RenderedText>(rasterize(text, style, width));
    // From 256 entries on, each miss sweeps out the expired ones. Entries still in use stay, so
    // the map can grow past that number.
    if (cache_.size() >= 2 * kRecentResults) {
        std::erase_if(cache_, [](const auto& entry) { return entry.second.expired(); });
    }
    cache_[key] = result;
    // Uses the size limits of TextAtlas::place, so a text that is sure to need its own picture,
    // such as one 600 pixels wide, goes to the short queue.
    const bool large = result->rect.width > TextAtlas::kMaxTextWidth ||
                       result->rect.height > TextAtlas::kMaxTextHeight;
    std::deque<std::shared_ptr<const RenderedText>>& recent = large ? recentLarge_ : recent_;
    recent.push_back(result);
    if (recent.size() > (large ? kRecentLargeResults : kRecentResults)) {
        recent.pop_front();
    }
    return result;
}

// Each early return gives a result without a picture, but with the size known so far, so empty
// text keeps the requested width with height 0.
RenderedText TextRenderer::rasterize(const std::string& text, const TextStyle& style, int width) {
    RenderedText result;
    result.size = Size(static_cast<float>(std::min(width, kMaxTextPixels)), 0.f);
    if (text.empty()) {
        return result;
    }
    std::u32string decoded = decodeUtf8(text);
    const std::vector<TTF_Font*>* chain = &fonts_.chain(style.fontName, style.size, false);
    // The second lookup is made only when the first font lacks a character of the text.
    if (!chain->empty() && !drawsEveryGlyph(chain->front(), decoded)) {
        chain = &fonts_.chain(style.fontName, style.size, true);
    }
    if (chain->empty()) {
        return result;
    }
    const FontRuns runs(std::move(decoded), *chain);
    // Lines are ranges of code points, not bytes, so they index runs directly.
    const std::vector<TextLine> lines =
        breakLines(runs.text(), width,
                   [&runs](std::size_t begin, std::size_t end) { return runs.width(begin, end); });

    // All lines share the largest ascent and line height of the fonts used, which keeps the
    // spacing even when only some lines mix fonts.
    int ascent = 0;
    int lineHeight = 0;
    for (TTF_Font* font : runs.usedFonts()) {
        ascent = std::max(ascent, TTF_FontAscent(font));
        lineHeight = std::max(lineHeight, TTF_FontLineSkip(font));
    }
    std::vector<int> lineWidths;
    int widest = 0;
    for (const TextLine& line : lines) {
        lineWidths.push_back(runs.width(line.begin, line.end));
        widest = std::max(widest, lineWidths.back());
    }
    // A given width is kept even if the lines are narrower, so that alignment has the full box to
    // work in.
    const int boxWidth = std::min(width > 0 ? width : widest, kMaxTextPixels);
    // Whole lines beyond the pixel limit are dropped: at a line height of 40, 204 are shown. The
    // inner max avoids a division by zero.
    const int shownLines =
        std::min(static_cast<int>(lines.size()), kMaxTextPixels / std::max(lineHeight, 1));
    result.lineCount = shownLines;
    result.size = Size(static_cast<float>(boxWidth), static_cast<float>(shownLines * lineHeight));
    if (boxWidth <= 0 || shownLines * lineHeight <= 0) {
        return result;
    }

    SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, boxWidth, shownLines * lineHeight, 32,
                                                     SDL_PIXELFORMAT_ARGB8888));
    if (!canvas) {
        return result;
    }
    SDL_FillRect(canvas.get(), nullptr, 0x00FFFFFFu);
    const SDL_Color white{255, 255, 255, 255};
    for (int i = 0; i < shownLines; ++i) {
        const TextLine& line = lines[static_cast<std::size_t>(i)];
        int x = alignOffset(style.align, boxWidth, lineWidths[static_cast<std::size_t>(i)]);
        const int top = i * lineHeight;
        runs.forEachRun(line.begin, line.end, [&](TTF_Font* font, const std::string& utf8) {
            SurfacePtr drawn(TTF_RenderUTF8_Blended(font, utf8.c_str(), white));
            if (drawn) {
                // Puts the runs on one baseline: with a common ascent of 20, a font whose ascent
                // is 16 is drawn 4 pixels lower.
                stampCoverage(*canvas, *drawn, x, top + ascent - TTF_FontAscent(font));
            }
            // The pen moves on even when a run could not be drawn, so later runs keep their
            // measured positions.
            x += FontRuns::runWidth(font, utf8);
        });
    }
    // The atlas copies the pixels, so the canvas can go afterwards; the hold must stay in the
    // result, or the place could be given to another text.
    if (std::optional<TextAtlas::Placement> placed = atlas_.place(*canvas)) {
        result.picture = std::move(placed->page);
        result.rect = placed->rect;
        result.atlasHold = std::move(placed->hold);
    } else {
        // The size is taken before the canvas is moved into the picture.
        result.rect = {0, 0, canvas->w, canvas->h};
        result.picture = Picture::fromSurface(std::move(canvas));
    }
    return result;
}

}  // namespace engine
