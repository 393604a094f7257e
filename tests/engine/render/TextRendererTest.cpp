// Text rasterisation with the game's font (Dosis Bold, from the system's
// fonts-dosis here) and the system's Noto Sans CJK as fallback.
#include "engine/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>  // std::count of font requests
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr const char* kFont = "font/Dosis-Bold.ttf";
constexpr const char* kDosisFile = "/usr/share/fonts/opentype/dosis/Dosis-Bold.otf";

// Serves the game font name from the system's copy; nothing else exists.
std::optional<Bytes> gameFonts(const std::string& name) {
    return name == kFont ? readFileBytes(kDosisFile) : std::nullopt;
}

// A pixel of a rendered text, (0, 0) at its top-left wherever it lies on its picture.
std::uint32_t pixelOf(const RenderedText& text, int x, int y) {
    const SDL_Surface& s = text.picture->surface();
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const unsigned char*>(s.pixels) + (text.rect.y + y) * s.pitch);
    return row[text.rect.x + x];
}

std::uint8_t alphaAt(const RenderedText& text, int x, int y) {
    return static_cast<std::uint8_t>(pixelOf(text, x, y) >> 24);
}

// Columns and rows that hold ink (alpha above a quarter).
struct Ink {
    int left = -1;
    int right = -1;
    std::vector<bool> rows;
    int bands() const {  // runs of inked rows separated by empty ones
        int count = 0;
        for (std::size_t y = 0; y < rows.size(); ++y) {
            count += rows[y] && (y == 0 || !rows[y - 1]) ? 1 : 0;
        }
        return count;
    }
};

Ink inkOf(const RenderedText& text) {
    Ink ink;
    ink.rows.assign(static_cast<std::size_t>(text.rect.height), false);
    for (int y = 0; y < text.rect.height; ++y) {
        for (int x = 0; x < text.rect.width; ++x) {
            if (alphaAt(text, x, y) > 64) {
                ink.left = ink.left < 0 ? x : std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.rows[static_cast<std::size_t>(y)] = true;
            }
        }
    }
    return ink;
}

bool samePixels(const RenderedText& a, const RenderedText& b) {
    if (a.rect.width != b.rect.width || a.rect.height != b.rect.height) {
        return false;
    }
    for (int y = 0; y < a.rect.height; ++y) {
        for (int x = 0; x < a.rect.width; ++x) {
            if (alphaAt(a, x, y) != alphaAt(b, x, y)) {
                return false;
            }
        }
    }
    return true;
}

TextStyle style(float width = 0.f, TextAlign align = TextAlign::Left) {
    return TextStyle{kFont, 40, width, align};
}

class TextRendererTest : public testing::Test {
  protected:
    TextRenderer text_{gameFonts};
};

TEST_F(TextRendererTest, WrappedTextHasItsLineCountAndWidth) {
    const auto line = text_.render("aaaa", style());
    const auto whole = text_.render("aaaa aaaa aaaa", style());
    ASSERT_TRUE(line->picture && whole->picture);
    const float lineHeight = line->size.height;
    EXPECT_EQ(whole->lineCount, 1);
    EXPECT_EQ(whole->size.height, lineHeight);

    const float narrow = line->size.width + 5.f;
    const auto wrapped = text_.render("aaaa aaaa aaaa", style(narrow));
    ASSERT_TRUE(wrapped->picture);
    EXPECT_EQ(wrapped->lineCount, 3);
    EXPECT_EQ(wrapped->size.width, narrow);
    EXPECT_EQ(wrapped->size.height, 3 * lineHeight);
    EXPECT_EQ(inkOf(*wrapped).bands(), 3);

    const auto roomy = text_.render("aaaa aaaa aaaa", style(whole->size.width));
    EXPECT_EQ(roomy->lineCount, 1);
    EXPECT_EQ(text_.render("aaaa\nbbbb", style())->lineCount, 2);
}

TEST_F(TextRendererTest, LinesAlignInsideTheWidth) {
    const int width = 400;
    const int glyphs = static_cast<int>(text_.render("ab", style())->size.width);
    const auto left = text_.render("ab", style(width, TextAlign::Left));
    const auto centre = text_.render("ab", style(width, TextAlign::Center));
    const auto right = text_.render("ab", style(width, TextAlign::Right));
    const Ink l = inkOf(*left);
    const Ink c = inkOf(*centre);
    const Ink r = inkOf(*right);
    EXPECT_LT(l.right, glyphs);
    EXPECT_NEAR((c.left + c.right) / 2.0, width / 2.0, 6.0);
    EXPECT_GT(r.left, width - glyphs - 1);
    EXPECT_EQ(right->size.width, width);
}

TEST_F(TextRendererTest, GlyphsAreWhiteSoVertexColourTintsThem) {
    const auto drawn = text_.render("Tint me", style());
    ASSERT_TRUE(drawn->picture);
    int inked = 0;
    for (int y = 0; y < drawn->rect.height; ++y) {
        for (int x = 0; x < drawn->rect.width; ++x) {
            const std::uint32_t pixel = pixelOf(*drawn, x, y);
            ASSERT_EQ(pixel & 0x00FFFFFFu, 0x00FFFFFFu) << "at " << x << ", " << y;
            inked += (pixel >> 24) > 128 ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 100);
}

TEST_F(TextRendererTest, ChineseIsDrawnWithTheCjkFallback) {
    // The game font has no Chinese: without a fallback every character would be
    // the same missing-glyph mark.
    TTF_Init();
    TTF_Font* dosis = TTF_OpenFont(kDosisFile, 40);
    ASSERT_NE(dosis, nullptr);
    EXPECT_EQ(TTF_GlyphIsProvided32(dosis, U'\u4F60'), 0);
    TTF_CloseFont(dosis);
    TTF_Quit();

    const auto ni = text_.render("你", style());
    const auto hao = text_.render("好", style());
    ASSERT_TRUE(ni->picture && hao->picture);
    EXPECT_FALSE(samePixels(*ni, *hao));
    EXPECT_GT(inkOf(*ni).bands(), 0);

    // Mixed text keeps both scripts on one line.
    const auto mixed = text_.render("Level 1 第一关", style());
    EXPECT_EQ(mixed->lineCount, 1);
    EXPECT_GT(mixed->size.width, text_.render("Level 1", style())->size.width);
}

TEST_F(TextRendererTest, FallbacksAreOpenedOnlyForTextsThatNeedThem) {
    constexpr const char* kSubset = "font/NotoSansCJK-SC-Subset.otf";
    std::vector<std::string> requested;
    TextRenderer counting([&requested](const std::string& name) {
        requested.push_back(name);
        return gameFonts(name);
    });
    ASSERT_TRUE(counting.render("Level 1\n - 50", style())->picture);
    ASSERT_TRUE(counting.render("Level 1", TextStyle{kFont, 60, 0.f, TextAlign::Left})->picture);
    EXPECT_EQ(std::count(requested.begin(), requested.end(), kSubset), 0);

    const auto chinese = counting.render("第一关", style());
    ASSERT_TRUE(chinese->picture);
    EXPECT_EQ(std::count(requested.begin(), requested.end(), kSubset), 1);
    EXPECT_TRUE(samePixels(*chinese, *text_.render("第一关", style())));
}

TEST_F(TextRendererTest, FewLargeTextsStayCachedAfterTheirLastHolder) {
    std::weak_ptr<const RenderedText> small = text_.render("Share", style());
    std::vector<std::weak_ptr<const RenderedText>> large;
    for (int i = 1; i <= 6; ++i) {
        const auto wide = text_.render(std::string(static_cast<std::size_t>(40 + i), 'W'), style());
        ASSERT_GT(wide->rect.width, TextAtlas::kMaxTextWidth) << "too wide for the atlas";
        large.push_back(wide);
    }
    EXPECT_FALSE(small.expired());
    EXPECT_TRUE(large[0].expired());
    EXPECT_TRUE(large[1].expired());
    EXPECT_FALSE(large[2].expired()) << "the last four stay";
    EXPECT_FALSE(large[5].expired());
}

TEST_F(TextRendererTest, ScriptChoosesSimplifiedOrTraditionalForms) {
    // U+9AA8 is drawn differently in simplified and traditional typefaces.
    const auto simplified = text_.render("骨", style());
    text_.setCjkScript(CjkScript::Traditional);
    const auto traditional = text_.render("骨", style());
    ASSERT_TRUE(simplified->picture && traditional->picture);
    EXPECT_FALSE(samePixels(*simplified, *traditional));
}

TEST_F(TextRendererTest, GameSubsetFontComesBeforeTheSystemCollection) {
    // A stand-in "subset" (the serif collection's first face) must win over
    // the system's sans collection.
    TextRenderer withSubset([](const std::string& name) -> std::optional<Bytes> {
        if (name == "font/NotoSansCJK-SC-Subset.otf") {
            return readFileBytes("/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc");
        }
        return gameFonts(name);
    });
    const auto serif = withSubset.render("你", style());
    const auto sans = text_.render("你", style());
    ASSERT_TRUE(serif->picture && sans->picture);
    EXPECT_FALSE(samePixels(*serif, *sans));
}

TEST_F(TextRendererTest, EdgeInputsGiveQuietResults) {
    const auto empty = text_.render("", style(300));
    EXPECT_EQ(empty->picture, nullptr);
    EXPECT_EQ(empty->size, Size(300, 0));
    EXPECT_EQ(empty->lineCount, 0);

    EXPECT_EQ(text_.render("x", TextStyle{kFont, 0, 0.f, TextAlign::Left})->picture, nullptr);
    EXPECT_EQ(text_.render("bad \xFF\xFE bytes", style())->lineCount, 1);

    // A missing font falls back to the CJK font rather than drawing nothing.
    const auto fallback =
        text_.render("abc", TextStyle{"font/missing.ttf", 40, 0.f, TextAlign::Left});
    ASSERT_NE(fallback->picture, nullptr);
    EXPECT_GT(inkOf(*fallback).bands(), 0);
}

TEST_F(TextRendererTest, SameTextAndStyleShareOneResult) {
    const auto first = text_.render("Share", style(200));
    EXPECT_EQ(text_.render("Share", style(200)), first);
    EXPECT_NE(text_.render("Share", style(201)), first);
    EXPECT_NE(text_.render("Share", style(200, TextAlign::Center)), first);
    EXPECT_NE(text_.render("Share", TextStyle{kFont, 41, 200.f, TextAlign::Left}), first);
}

}  // namespace
}  // namespace engine
