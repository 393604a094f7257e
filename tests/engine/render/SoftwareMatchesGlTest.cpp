// The software renderer draws upright one-colour quads as fills and one-to-one
// blits of scaled, tinted copies; each frame here is drawn on both renderers
// and must come out the same within the renderers' rounding (skipped where
// EGL is missing). The copies follow a picture that changes.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/core/QuadOps.h"
#include "engine/render/TintedPictures.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/NamedCase.h"

namespace engine {
namespace {

constexpr Size kDesign{160.f, 120.f};
constexpr int kWidth = 160;
constexpr int kHeight = 120;

const std::shared_ptr<Picture>& pattern() {
    static const auto picture =
        test::quarterPicture(40, 40,
                             {Color4B{250, 250, 250, 255}, Color4B{220, 40, 40, 255},
                              Color4B{40, 40, 220, 160}, Color4B{40, 200, 40, 0}});
    return picture;
}

struct FrameCase {
    const char* name;
    std::function<void(DrawList&)> draw;
};

using test_support::PrintTo;

DrawQuad picture(Rect rect, Color4B tint, Vec2 uv0 = {0.f, 0.f}, Vec2 uv1 = {1.f, 1.f}) {
    return makeQuad({}, rect, tint, pattern().get(), uv0, uv1);
}

const FrameCase kFrames[] = {
    {"opaque and translucent fills",
     [](DrawList& f) {
         f.add(makeQuad({}, Rect(0, 0, 160, 120), {30, 60, 90, 255}));
         f.add(makeQuad({}, Rect(10.3f, 20.6f, 70.2f, 50.5f), {250, 200, 10, 255}));
         f.add(makeQuad({}, Rect(40.5f, 30.2f, 90.f, 60.f), {10, 12, 18, 200}));
     }},
    {"a picture at its own size",
     [](DrawList& f) {
         f.add(picture(Rect(20, 30, 40, 40), {255, 255, 255, 255}));
     }},
    {"scaled down, tinted, at a fraction of a pixel",
     [](DrawList& f) {
         f.add(makeQuad({}, Rect(0, 0, 160, 120), {200, 220, 230, 255}));
         f.add(picture(Rect(12.4f, 17.7f, 23.5f, 23.5f), {81, 93, 106, 255}));
         f.add(picture(Rect(60.1f, 40.f, 31.f, 19.f), {255, 198, 62, 128}));
     }},
    {"scaled up, part of the picture",
     [](DrawList& f) {
         f.add(picture(Rect(5, 5, 150, 110), {255, 255, 255, 255}, {0.25f, 0.25f}, {0.75f, 0.75f}));
     }},
    {"tiles side by side leave no seam",
     [](DrawList& f) {
         for (int i = 0; i < 6; ++i) {
             f.add(makeQuad({}, Rect(3.3f + 25.65f * static_cast<float>(i), 40.f, 25.65f, 25.65f),
                            {120, 140, 200, 255}, pattern().get(), {0.f, 0.f}, {0.5f, 0.5f}));
         }
     }},
    {"mirrored pictures",
     [](DrawList& f) {
         f.add(picture(Rect(10, 20, 60, 60), {255, 255, 255, 255}, {1.f, 0.f}, {0.f, 1.f}));
         f.add(picture(Rect(80.4f, 10, 45, 90), {200, 255, 120, 255}, {0.f, 1.f}, {1.f, 0.f}));
     }},
};

class SoftwareMatchesGl : public testing::TestWithParam<FrameCase> {};

TEST_P(SoftwareMatchesGl, SameFrameOnBothRenderers) {
    const auto gl = test::offscreenRenderer(RendererKind::Accelerated, kWidth, kHeight, kDesign);
    if (!gl) {
        GTEST_SKIP() << "no offscreen OpenGL renderer here (EGL missing?)";
    }
    const auto software = test::offscreenRenderer(RendererKind::Software, kWidth, kHeight, kDesign);
    ASSERT_TRUE(software);
    DrawList frame;
    GetParam().draw(frame);
    gl->drawFrame(frame);
    software->drawFrame(frame);
    const std::optional<FrameImage> a = gl->readPixels();
    const std::optional<FrameImage> b = software->readPixels();
    ASSERT_TRUE(a && b);
    // Bilinear sampling at sub-pixel offsets rounds differently at colour
    // edges: a few pixels may differ a little, none may differ much.
    int apart = 0;
    int largest = 0;
    for (std::size_t i = 0; i < a->pixels.size(); ++i) {
        const Color4B p = a->pixels[i];
        const Color4B q = b->pixels[i];
        const int most = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        largest = std::max(largest, most);
        apart += most > 24 ? 1 : 0;
    }
    EXPECT_LE(apart, kWidth * kHeight / 100) << "pixels apart by more than 24; largest " << largest;
    EXPECT_LE(largest, 160);
}

INSTANTIATE_TEST_SUITE_P(Frames, SoftwareMatchesGl, testing::ValuesIn(kFrames),
                         test_support::CaseName{});

TEST(SoftwareCopies, AChangedPictureShowsItsNewPixels) {
    const auto renderer = test::offscreenRenderer(RendererKind::Software, kWidth, kHeight, kDesign);
    ASSERT_TRUE(renderer);
    const auto changing = test::solidPicture(8, 8, {255, 255, 255, 255});
    DrawList frame;
    frame.add(makeQuad({}, Rect(0, 0, 160, 120), {255, 0, 0, 255}, changing.get()));  // scaled
    renderer->drawFrame(frame);
    EXPECT_PRED3(test::near, renderer->readPixelAt(80, 60).value_or(Color4B{}),
                 (Color4B{255, 0, 0, 255}), 0);
    SDL_Surface& pixels = changing->pixels();
    SDL_FillRect(&pixels, nullptr, SDL_MapRGBA(pixels.format, 0, 0, 0, 255));
    changing->changed({0, 0, 8, 8});
    renderer->drawFrame(frame);
    EXPECT_PRED3(test::near, renderer->readPixelAt(80, 60).value_or(Color4B{}),
                 (Color4B{0, 0, 0, 255}), 0);
}

TEST(SoftwareCopies, KeptWhileFramesUseThemAndWithinTheirMemory) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(target, nullptr);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(sdl, nullptr);
    {
        TintedPictures copies(sdl);
        const SDL_Rect whole{0, 0, 40, 40};
        const SDL_Color red{255, 0, 0, 255};
        SDL_Texture* first = copies.copyOf(*pattern(), whole, {20, 20, red});
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(copies.copyOf(*pattern(), whole, {20, 20, red}), first);
        EXPECT_NE(copies.copyOf(*pattern(), whole, {21, 20, red}), first);
        EXPECT_EQ(copies.copies(), 2u);
        EXPECT_EQ(copies.copyOf(*pattern(), {30, 30, 20, 20}, {20, 20, red}), nullptr);  // outside
        for (long frame = 0; frame <= TintedPictures::kFramesKept; ++frame) {
            copies.copyOf(*pattern(), whole, {20, 20, red});
            copies.endFrame();
        }
        EXPECT_EQ(copies.copies(), 1u);  // the 21-wide copy went unused
        // A copy the size of the whole limit leaves room for nothing else.
        static_assert(TintedPictures::kMaxBytes == 4096u * 2048u * 4u);
        ASSERT_NE(copies.copyOf(*pattern(), whole, {4096, 2048, red}), nullptr);
        EXPECT_EQ(copies.copies(), 1u);
        EXPECT_LE(copies.bytes(), TintedPictures::kMaxBytes);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}

}  // namespace
}  // namespace engine
