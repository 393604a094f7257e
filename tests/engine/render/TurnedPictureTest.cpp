// A picture on a turned node shows turned, on the OpenGL renderer (skipped
// where EGL is missing) and on the software renderer alike. Each frame is
// compared pixel by pixel with the source picture turned in the test; only
// pixels at the picture's edges and at the borders between its quarters are
// left out, where the renderers' sampling and edge rules may differ.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>  // std::min, std::max
#include <array>
#include <cmath>  // std::floor to find the quarter under a pixel, std::ceil for pixel centres
#include <string>

#include "engine/core/Node.h"
#include "engine/core/QuadOps.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

constexpr Size kDesign{200.f, 200.f};  // one pixel per design unit
constexpr Vec2 kCentre{100.f, 100.f};
constexpr float kSide = 64.f;
constexpr int kTolerance = 2;

// Top-left, top-right, bottom-left, bottom-right: no turn or mirror of the
// picture looks like another.
constexpr std::array<Color4B, 4> kQuarters = {{
    {255, 0, 0, 255},
    {0, 255, 0, 255},
    {0, 0, 255, 255},
    {255, 255, 0, 255},
}};
constexpr Color4B kBlack{0, 0, 0, 255};

// What lies under a design point: a quarter of the picture 0..3, or -1 for
// the black around it.
int partAt(const AffineTransform& toPicture, Vec2 design) {
    const Vec2 local = toPicture.apply(design);
    const float u = local.x / kSide;
    const float v = 1.f - local.y / kSide;  // the picture's top at the node's top
    if (u < 0.f || u >= 1.f || v < 0.f || v >= 1.f) {
        return -1;
    }
    return static_cast<int>(std::floor(v * 2.f)) * 2 + static_cast<int>(std::floor(u * 2.f));
}

// How a frame compares with the picture turned in the test, over the pixels
// whose eight neighbours lie on the same part.
struct Comparison {
    std::array<int, 4> comparedInQuarter{};
    int wrong = 0;
    std::string firstWrong;
};

Comparison compareWithSource(const Renderer& renderer, const FrameImage& image,
                             const AffineTransform& world) {
    const AffineTransform toPicture = world.inverted();
    const auto part = [&](int x, int y) {
        return partAt(toPicture, renderer.pixelToDesign(
                                     {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}));
    };
    Comparison result;
    for (int y = 1; y + 1 < image.height; ++y) {
        for (int x = 1; x + 1 < image.width; ++x) {
            const int here = part(x, y);
            bool border = false;
            for (int dy = -1; dy <= 1 && !border; ++dy) {
                for (int dx = -1; dx <= 1 && !border; ++dx) {
                    border = part(x + dx, y + dy) != here;
                }
            }
            if (border) {
                continue;
            }
            if (here >= 0) {
                ++result.comparedInQuarter[static_cast<std::size_t>(here)];
            }
            const Color4B expected = here < 0 ? kBlack : kQuarters[static_cast<std::size_t>(here)];
            if (!test::near(image.at(x, y), expected, kTolerance) && result.wrong++ == 0) {
                result.firstWrong = "first at pixel " + std::to_string(x) + "," +
                                    std::to_string(y) + ", quarter " + std::to_string(here);
            }
        }
    }
    return result;
}

struct Turn {
    int degrees;  // clockwise
    float scaleX;
};

class TurnedPicture : public testing::TestWithParam<RendererKind> {};

TEST_P(TurnedPicture, ShowsTheSourceTurnedByTheNodesRotation) {
    auto renderer = test::offscreenRenderer(GetParam(), 200, 200, kDesign);
    if (!renderer) {
        GTEST_SKIP() << "no offscreen OpenGL renderer here (EGL missing?); GL checks skipped";
    }
    const auto picture = test::quarterPicture(64, 64, kQuarters);
    const Turn turns[] = {{0, 1.f},   {90, 1.f}, {180, 1.f}, {270, 1.f},
                          {-90, 1.f}, {45, 1.f}, {0, -1.f},  {90, -1.f}};
    for (const Turn& turn : turns) {
        SCOPED_TRACE(std::to_string(turn.degrees) + " degrees" +
                     (turn.scaleX < 0.f ? ", mirrored" : ""));
        const RefPtr<Node> node = Node::create();
        node->setContentSize({kSide, kSide});
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition(kCentre);
        node->setRotation(static_cast<float>(turn.degrees));
        node->setScaleX(turn.scaleX);
        const AffineTransform world = node->nodeToWorldTransform();
        DrawList frame;
        frame.add(makeQuad(world, Rect(0, 0, kSide, kSide), {255, 255, 255, 255}, picture.get()));
        renderer->drawFrame(frame);
        const std::optional<FrameImage> image = renderer->readPixels();
        ASSERT_TRUE(image.has_value());

        const Comparison comparison = compareWithSource(*renderer, *image, world);
        for (const int compared : comparison.comparedInQuarter) {
            EXPECT_GT(compared, 700);  // of the 32 x 32 pixels of a quarter
        }
        EXPECT_EQ(comparison.wrong, 0) << comparison.firstWrong;
    }
}

// The pixels of a frame that are not black, as a box (x0, y0 inclusive; x1,
// y1 exclusive); all zero when every pixel is black.
SDL_Rect litBox(const FrameImage& image) {
    int x0 = image.width;
    int y0 = image.height;
    int x1 = 0;
    int y1 = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (!test::near(image.at(x, y), kBlack, 8)) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x + 1);
                y1 = std::max(y1, y + 1);
            }
        }
    }
    return x1 > x0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{};
}

// A turned picture covers the pixels whose centres lie inside it, as GL
// fills any quad: software once cut its corners to whole pixels, which put a
// quarter-turned button a pixel higher and further left than on GL.
TEST_P(TurnedPicture, CoversThePixelCentresInsideItsCorners) {
    auto renderer = test::offscreenRenderer(GetParam(), 200, 200, kDesign);
    if (!renderer) {
        GTEST_SKIP() << "no offscreen OpenGL renderer here (EGL missing?); GL checks skipped";
    }
    const auto picture = test::solidPicture(16, 16, {255, 255, 255, 255});
    const Vec2 centres[] = {{100.f, 100.f}, {100.3f, 100.7f}, {100.7f, 100.3f}, {60.6f, 140.6f}};
    for (const Vec2 centre : centres) {
        SCOPED_TRACE("centre " + std::to_string(centre.x) + ", " + std::to_string(centre.y));
        const RefPtr<Node> node = Node::create();
        node->setContentSize({kSide, kSide});
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition(centre);
        node->setRotation(-90.f);
        DrawList frame;
        frame.add(makeQuad(node->nodeToWorldTransform(), Rect(0, 0, kSide, kSide),
                           {255, 255, 255, 255}, picture.get()));
        renderer->drawFrame(frame);
        const std::optional<FrameImage> image = renderer->readPixels();
        ASSERT_TRUE(image.has_value());
        const Vec2 topLeft = renderer->designToPixel({centre.x - kSide / 2, centre.y + kSide / 2});
        const auto firstCentre = [](float edge) {
            return static_cast<int>(std::ceil(edge - 0.5f));
        };
        const SDL_Rect lit = litBox(*image);
        EXPECT_EQ(lit.x, firstCentre(topLeft.x));
        EXPECT_EQ(lit.y, firstCentre(topLeft.y));
        EXPECT_EQ(lit.x + lit.w, firstCentre(topLeft.x + kSide));
        EXPECT_EQ(lit.y + lit.h, firstCentre(topLeft.y + kSide));
    }
}

// A turned quad showing one column of a picture takes that column, also
// where the column's texture coordinate times the width falls a hair short
// of the whole number (1 / 41 in floats), which software once cut to the
// column before.
TEST_P(TurnedPicture, ShowsTheColumnItsCoordinatesName) {
    auto renderer = test::offscreenRenderer(GetParam(), 200, 200, kDesign);
    if (!renderer) {
        GTEST_SKIP() << "no offscreen OpenGL renderer here (EGL missing?); GL checks skipped";
    }
    constexpr int kColumns = 41;
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, kColumns, 4, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(surface);
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 0, 255, 0, 255));
    const SDL_Rect firstColumn{0, 0, 1, 4};
    SDL_FillRect(surface.get(), &firstColumn, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
    const auto picture = Picture::fromSurface(std::move(surface));
    const float u0 = 1.f / static_cast<float>(kColumns);
    const float u1 = 2.f / static_cast<float>(kColumns);
    const RefPtr<Node> node = Node::create();
    node->setContentSize({kSide, kSide});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(kCentre);
    node->setRotation(90.f);
    DrawList frame;
    frame.add(makeQuad(node->nodeToWorldTransform(), Rect(0, 0, kSide, kSide), {255, 255, 255, 255},
                       picture.get(), {u0, 0.f}, {u1, 1.f}));
    renderer->drawFrame(frame);
    const std::optional<FrameImage> image = renderer->readPixels();
    ASSERT_TRUE(image.has_value());
    EXPECT_PRED3(test::near, test::pixelAtDesign(*renderer, *image, kCentre),
                 (Color4B{0, 255, 0, 255}), kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TurnedPicture,
                         testing::Values(RendererKind::Accelerated, RendererKind::Software),
                         test::kindName);

}  // namespace
}  // namespace engine
