// Packing small texts into shared pages, and keeping the uploaded page up to
// date when texts are added after it was first drawn.
#include "engine/render/TextAtlas.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/QuadOps.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

SurfacePtr textSurface(int w, int h, std::uint8_t alpha) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(s.get(), nullptr, (Uint32{alpha} << 24) | 0x00FFFFFFu);
    return s;
}

std::uint8_t pageAlpha(const TextAtlas::Placement& p, int x, int y) {
    const SDL_Surface& s = p.page->surface();
    return static_cast<std::uint8_t>(static_cast<const Uint32*>(s.pixels)[y * (s.pitch / 4) + x] >>
                                     24);
}

bool overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST(TextAtlas, SmallTextsShareAPageWithoutOverlapping) {
    TextAtlas atlas;
    std::vector<TextAtlas::Placement> placed;
    for (int i = 0; i < 60; ++i) {
        auto p = atlas.place(*textSurface(20 + i, 30 + i % 3 * 10, 255));
        ASSERT_TRUE(p);
        placed.push_back(std::move(*p));
    }
    EXPECT_EQ(atlas.pageCount(), 1u);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(placed[i].page, placed[0].page);
        EXPECT_TRUE(rectInside(placed[i].rect, TextAtlas::kPageSize, TextAtlas::kPageSize));
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(overlap(placed[i].rect, placed[j].rect)) << i << " and " << j;
        }
    }
    // The text's pixels are copied, with a transparent border around them.
    const TextAtlas::Placement& first = placed[0];
    EXPECT_EQ(pageAlpha(first, first.rect.x, first.rect.y), 255);
    EXPECT_EQ(pageAlpha(first, first.rect.x + first.rect.width, first.rect.y), 0);
}

TEST(TextAtlas, PlacesOfReleasedTextsAreReused) {
    TextAtlas atlas;
    auto kept = atlas.place(*textSurface(100, 40, 255));
    auto gone = atlas.place(*textSurface(100, 80, 255));
    ASSERT_TRUE(kept && gone);
    const PixelRect goneRect = gone->rect;
    gone.reset();  // its shelf holds nothing now
    const auto again = atlas.place(*textSurface(90, 80, 200));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->rect.x, goneRect.x);
    EXPECT_EQ(again->rect.y, goneRect.y);
    // The old text's pixels beyond the new one were cleared.
    EXPECT_EQ(pageAlpha(*again, again->rect.x + 95, again->rect.y + 10), 0);
    EXPECT_EQ(pageAlpha(*again, again->rect.x + 10, again->rect.y + 10), 200);
}

TEST(TextAtlas, RefusesLargeTextsAndStopsAtThePageLimit) {
    TextAtlas atlas;
    EXPECT_FALSE(atlas.place(*textSurface(TextAtlas::kMaxTextWidth + 1, 20, 255)));
    EXPECT_FALSE(atlas.place(*textSurface(20, TextAtlas::kMaxTextHeight + 1, 255)));
    std::vector<TextAtlas::Placement> held;
    while (auto p = atlas.place(
               *textSurface(TextAtlas::kMaxTextWidth, TextAtlas::kMaxTextHeight, 255))) {
        held.push_back(std::move(*p));
        ASSERT_LE(held.size(), 100u);
    }
    EXPECT_EQ(atlas.pageCount(), static_cast<std::size_t>(TextAtlas::kMaxPages));
    held.clear();  // every page empty again
    EXPECT_TRUE(
        atlas.place(*textSurface(TextAtlas::kMaxTextWidth, TextAtlas::kMaxTextHeight, 255)));
}

TEST(TextAtlas, TextAddedAfterThePageWasDrawnShowsUp) {
    auto renderer = Renderer::createOffscreen(200, 200, {200, 200}, RendererKind::Software);
    ASSERT_TRUE(renderer);
    TextAtlas atlas;
    const auto first = atlas.place(*textSurface(20, 20, 255));
    ASSERT_TRUE(first);
    const UvRect firstUv = uvOf(first->rect, TextAtlas::kPageSize, TextAtlas::kPageSize);
    DrawList frame;
    frame.add(makeQuad({}, Rect(0, 0, 20, 20), {255, 0, 0, 255}, first->page.get(), firstUv.topLeft,
                       firstUv.bottomRight));
    renderer->drawFrame(frame);  // the page is uploaded now

    const auto second = atlas.place(*textSurface(20, 20, 255));
    ASSERT_TRUE(second);
    ASSERT_EQ(second->page, first->page);
    const UvRect secondUv = uvOf(second->rect, TextAtlas::kPageSize, TextAtlas::kPageSize);
    frame.add(makeQuad({}, Rect(100, 100, 20, 20), {0, 255, 0, 255}, second->page.get(),
                       secondUv.topLeft, secondUv.bottomRight));
    renderer->drawFrame(frame);
    const auto image = renderer->readPixels();
    ASSERT_TRUE(image);
    EXPECT_PRED3(test::near, test::pixelAtDesign(*renderer, *image, {10, 10}),
                 (Color4B{255, 0, 0, 255}), 0);
    EXPECT_PRED3(test::near, test::pixelAtDesign(*renderer, *image, {110, 110}),
                 (Color4B{0, 255, 0, 255}), 0);
}

}  // namespace
}  // namespace engine
