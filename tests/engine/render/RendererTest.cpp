// The renderer backend draws known frames offscreen; pixels are checked at
// design points. Every case runs on the OpenGL renderer (skipped where EGL is
// missing) and on the software renderer.
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/QuadOps.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

using test::near;
using test::pixelAtDesign;

constexpr Size kDesign{640.f, 1136.f};
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kWhite4{255, 255, 255, 255};

DrawQuad rectQuad(const Texture* texture, Rect rect, Color4B color) {
    return makeQuad({}, rect, color, texture);
}

// A square of `side` centred on `centre`, turned by `degrees` counter-clockwise.
DrawQuad turnedSquare(Vec2 centre, float side, float degrees, Color4B color) {
    const float r = degrees * 3.14159265f / 180.f;
    const AffineTransform turn{std::cos(r), std::sin(r), -std::sin(r),
                               std::cos(r), centre.x,    centre.y};
    return makeQuad(turn, Rect(-side / 2, -side / 2, side, side), color);
}

class RendererTest : public testing::TestWithParam<RendererKind> {
  protected:
    void SetUp() override {
        // Half the design size in pixels, so the design-to-pixel scale is exercised.
        renderer_ = test::offscreenRenderer(GetParam(), 320, 568, kDesign);
        if (!renderer_) {
            GTEST_SKIP() << "no offscreen OpenGL renderer here (EGL missing?); GL checks skipped";
        }
    }

    FrameImage draw(const DrawList& frame) {
        renderer_->drawFrame(frame);
        std::optional<FrameImage> image = renderer_->readPixels();
        EXPECT_TRUE(image.has_value());
        return image.value_or(FrameImage{});
    }

    Color4B at(const FrameImage& image, float x, float y) {
        return pixelAtDesign(*renderer_, image, {x, y});
    }

    std::unique_ptr<Renderer> renderer_;
};

struct TintCase {
    const char* name;
    Color4B picture;  // null picture when alpha is 0: a solid fill
    Color4B vertex;
    Color4B expected;
};

TEST_P(RendererTest, VertexColourTintsPictureOrFill) {
    const TintCase cases[] = {
        {"white picture tinted red", kWhite4, {255, 0, 0, 255}, {255, 0, 0, 255}},
        {"coloured picture tinted", {200, 100, 50, 255}, {128, 255, 255, 255}, {100, 100, 50, 255}},
        {"solid fill", {0, 0, 0, 0}, {0, 255, 0, 255}, {0, 255, 0, 255}},
    };
    for (const TintCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto picture = test::solidPicture(16, 16, c.picture);
        DrawList frame;
        frame.add(rectQuad(c.picture.a != 0 ? picture.get() : nullptr, Rect(100, 100, 200, 200),
                           c.vertex));
        const FrameImage image = draw(frame);
        EXPECT_PRED3(near, at(image, 200, 200), c.expected, 3);
        EXPECT_PRED3(near, at(image, 50, 50), kBlack, 0);
        EXPECT_PRED3(near, at(image, 350, 200), kBlack, 0);
    }
}

struct BlendCase {
    const char* name;
    std::uint8_t pictureAlpha;
    std::uint8_t vertexAlpha;
    Color4B expected;  // white over blue with the combined alpha
};

TEST_P(RendererTest, OpacityBlendsOverColourFill) {
    const BlendCase cases[] = {
        {"opaque", 255, 255, {255, 255, 255, 255}},
        {"half opacity", 255, 128, {128, 128, 255, 255}},
        {"transparent", 255, 0, {0, 0, 255, 255}},
        {"half-transparent picture at half opacity", 128, 128, {64, 64, 255, 255}},
    };
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto picture = test::solidPicture(8, 8, {255, 255, 255, c.pictureAlpha});
        DrawList frame;
        frame.add(rectQuad(nullptr, Rect(0, 0, 640, 1136), {0, 0, 255, 255}));
        frame.add(
            rectQuad(picture.get(), Rect(200, 400, 240, 240), {255, 255, 255, c.vertexAlpha}));
        const FrameImage image = draw(frame);
        EXPECT_PRED3(near, at(image, 320, 520), c.expected, 4);
        EXPECT_PRED3(near, at(image, 100, 100), (Color4B{0, 0, 255, 255}), 0);
    }
}

TEST_P(RendererTest, RotatedQuadCoversTheTurnedArea) {
    DrawList frame;
    frame.add(turnedSquare({320, 568}, 200, 45, kWhite4));
    const FrameImage image = draw(frame);
    // Turned 45 degrees the square is a diamond reaching 141 units out along the axes.
    EXPECT_PRED3(near, at(image, 320, 568), kWhite4, 0);
    EXPECT_PRED3(near, at(image, 320 + 130, 568), kWhite4, 0);
    EXPECT_PRED3(near, at(image, 320, 568 - 130), kWhite4, 0);
    // Corners of the unturned square are now empty.
    EXPECT_PRED3(near, at(image, 320 + 90, 568 + 90), kBlack, 0);
    EXPECT_PRED3(near, at(image, 320 - 90, 568 - 90), kBlack, 0);
}

TEST_P(RendererTest, PictureTopShowsAtQuadTop) {
    const auto picture = test::twoBandPicture(8, 8, {255, 0, 0, 255}, {0, 255, 0, 255});
    DrawList frame;
    frame.add(rectQuad(picture.get(), Rect(100, 100, 200, 200), kWhite4));
    const FrameImage image = draw(frame);
    EXPECT_PRED3(near, at(image, 200, 260), (Color4B{255, 0, 0, 255}), 3);
    EXPECT_PRED3(near, at(image, 200, 140), (Color4B{0, 255, 0, 255}), 3);
}

TEST_P(RendererTest, ConsecutiveQuadsOfOneTextureShareADrawCall) {
    const auto a = test::solidPicture(4, 4, kWhite4);
    const auto b = test::solidPicture(4, 4, kWhite4);
    DrawList frame;
    const Texture* order[] = {a.get(), a.get(), b.get(), b.get(),
                              b.get(), a.get(), nullptr, nullptr};
    for (const Texture* texture : order) {
        frame.add(rectQuad(texture, Rect(0, 0, 10, 10), kWhite4));
    }
    const long before = renderer_->framesDrawn();
    renderer_->drawFrame(frame);
    EXPECT_EQ(renderer_->lastFrameDrawCalls(), 4);
    EXPECT_EQ(renderer_->framesDrawn(), before + 1);
    renderer_->drawFrame(DrawList{});
    EXPECT_EQ(renderer_->lastFrameDrawCalls(), 0);
}

TEST_P(RendererTest, QuadsJumpAheadOnlyOverEmptyArea) {
    const auto a = test::solidPicture(4, 4, kWhite4);
    const auto b = test::solidPicture(4, 4, kWhite4);
    DrawList apart;
    apart.add(rectQuad(a.get(), Rect(0, 0, 100, 100), {255, 0, 0, 255}));
    apart.add(rectQuad(b.get(), Rect(300, 0, 100, 100), {0, 255, 0, 255}));
    apart.add(rectQuad(a.get(), Rect(0, 300, 100, 100), {0, 0, 255, 255}));
    FrameImage image = draw(apart);
    EXPECT_EQ(renderer_->lastFrameDrawCalls(), 2);
    EXPECT_PRED3(near, at(image, 50, 350), (Color4B{0, 0, 255, 255}), 0);
    EXPECT_PRED3(near, at(image, 350, 50), (Color4B{0, 255, 0, 255}), 0);

    DrawList stacked;
    stacked.add(rectQuad(a.get(), Rect(0, 0, 640, 1136), {255, 0, 0, 255}));
    stacked.add(rectQuad(b.get(), Rect(200, 400, 240, 240), {0, 255, 0, 255}));
    stacked.add(rectQuad(a.get(), Rect(300, 500, 40, 40), {0, 0, 255, 255}));
    image = draw(stacked);
    EXPECT_EQ(renderer_->lastFrameDrawCalls(), 3);
    EXPECT_PRED3(near, at(image, 320, 520), (Color4B{0, 0, 255, 255}), 0);
    EXPECT_PRED3(near, at(image, 250, 450), (Color4B{0, 255, 0, 255}), 0);
    EXPECT_PRED3(near, at(image, 100, 100), (Color4B{255, 0, 0, 255}), 0);
}

TEST_P(RendererTest, QuadWithForeignTextureIsLeftOut) {
    struct Foreign final : Texture {
        int pixelWidth() const override { return 4; }
        int pixelHeight() const override { return 4; }
    } foreign;
    DrawList frame;
    frame.add(rectQuad(&foreign, Rect(100, 100, 200, 200), kWhite4));
    const FrameImage image = draw(frame);
    EXPECT_EQ(renderer_->lastFrameDrawCalls(), 0);
    EXPECT_PRED3(near, at(image, 200, 200), kBlack, 0);
}

TEST_P(RendererTest, LastFrameStaysUntilTheNextOne) {
    DrawList frame;
    frame.add(rectQuad(nullptr, Rect(0, 0, 640, 1136), {255, 0, 0, 255}));
    renderer_->drawFrame(frame);
    renderer_->presentLastFrame();
    renderer_->presentLastFrame();
    const std::optional<FrameImage> image = renderer_->readPixels();
    ASSERT_TRUE(image.has_value());
    EXPECT_PRED3(near, at(*image, 320, 568), (Color4B{255, 0, 0, 255}), 0);
}

TEST_P(RendererTest, SavedPngHasOutputSizeAndFramePixels) {
    DrawList frame;
    frame.add(rectQuad(nullptr, Rect(0, 0, 320, 1136), {255, 0, 0, 255}));
    draw(frame);
    const test::ScratchFolder folder;
    const std::string path = (folder.path() / "frame.png").string();
    ASSERT_TRUE(renderer_->savePng(path));
    SurfacePtr saved(IMG_Load(path.c_str()));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->w, 320);
    EXPECT_EQ(saved->h, 568);
    const auto picture = Picture::fromSurface(std::move(saved));
    const auto* pixels = static_cast<const Uint32*>(picture->surface().pixels);
    EXPECT_EQ(pixels[100 * 320 + 10], 0xFFFF0000u);   // left half red (ARGB)
    EXPECT_EQ(pixels[100 * 320 + 300], 0xFF000000u);  // right half black
    EXPECT_FALSE(renderer_->savePng((folder.path() / "missing" / "frame.png").string()));
}

TEST_P(RendererTest, PictureOutlivesItsRendererAndMovesToANewOne) {
    const auto picture = test::solidPicture(4, 4, {0, 0, 255, 255});
    DrawList frame;
    frame.add(rectQuad(picture.get(), Rect(0, 0, 640, 1136), kWhite4));
    renderer_->drawFrame(frame);
    renderer_.reset();  // the picture's texture goes with the renderer

    renderer_ = test::offscreenRenderer(GetParam(), 320, 568, kDesign);
    ASSERT_TRUE(renderer_);
    const FrameImage image = draw(frame);
    EXPECT_PRED3(near, at(image, 320, 568), (Color4B{0, 0, 255, 255}), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RendererTest,
                         testing::Values(RendererKind::Accelerated, RendererKind::Software),
                         test::kindName);

struct BackgroundCase {
    const char* name;
    bool picture;  // a white picture under the vertex colour
    Rect rect;     // in a 320 x 568 design
    float degrees;
    Color4B color;
    Color4B expected;   // in the middle, under the white square
    int drawCalls;      // the white square's own included
    Color4B designTop;  // the design area's top row
};

// A first quad of one opaque colour over the whole design area is the
// frame's clear; anything else is drawn. Either way the borders stay black.
TEST_P(RendererTest, OpaqueFirstQuadOverTheDesignAreaIsItsClear) {
    constexpr Color4B kSky{0, 128, 255, 255};
    const BackgroundCase cases[] = {
        {"the design area", false, Rect(0, 0, 320, 568), 0, kSky, kSky, 1, kSky},
        {"wider than it", false, Rect(-100, -10, 520, 600), 0, kSky, kSky, 1, kSky},
        {"translucent",
         false,
         Rect(0, 0, 320, 568),
         0,
         {0, 128, 255, 128},
         {0, 64, 128, 255},
         2,
         {0, 64, 128, 255}},
        {"a pixel short of its top", false, Rect(0, 0, 320, 567.3f), 0, kSky, kSky, 1, kBlack},
        {"two pixels short of its top", false, Rect(0, 0, 320, 566), 0, kSky, kSky, 2, kBlack},
        {"a picture", true, Rect(0, 0, 320, 568), 0, kSky, kSky, 2, kSky},
        {"turned", false, Rect(-400, -400, 800, 800), 30, kSky, kSky, 2, kSky},
    };
    // 400 x 568 pixels for a 320 x 568 design: scale 1, a 40-pixel border each side.
    auto renderer = test::offscreenRenderer(GetParam(), 400, 568, {320, 568});
    ASSERT_TRUE(renderer);
    const auto white = test::solidPicture(8, 8, kWhite4);
    const auto backdrop = test::solidPicture(8, 8, kWhite4);  // a texture of its own
    for (const BackgroundCase& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList frame;
        if (c.degrees != 0) {
            frame.add(turnedSquare({160, 284}, c.rect.size.width, c.degrees, c.color));
        } else {
            frame.add(rectQuad(c.picture ? backdrop.get() : nullptr, c.rect, c.color));
        }
        frame.add(rectQuad(white.get(), Rect(150, 274, 20, 20), kWhite4));
        renderer->drawFrame(frame);
        const auto image = renderer->readPixels();
        ASSERT_TRUE(image);
        EXPECT_EQ(renderer->lastFrameDrawCalls(), c.drawCalls);
        EXPECT_PRED3(near, image->at(200, 150), c.expected, 3);
        EXPECT_PRED3(near, image->at(200, 284), kWhite4, 0);
        EXPECT_PRED3(near, image->at(200, 0), c.designTop, 3);
        for (const int x : {0, 39, 360, 399}) {
            EXPECT_PRED3(near, image->at(x, 284), kBlack, 0) << x;
        }
    }
}

// The page's canvas at 540 x 960: the design area's top and bottom edges
// fall inside pixel rows. A frame cleared to its backdrop is the frame
// drawn with the backdrop as a quad (there, a transparent quad before it).
TEST_P(RendererTest, BackdropClearIsTheDrawnBackdrop) {
    auto renderer = test::offscreenRenderer(GetParam(), 540, 960, kDesign);
    ASSERT_TRUE(renderer);
    const auto white = test::solidPicture(8, 8, kWhite4);
    const auto frameOf = [&](bool transparentFirst) {
        DrawList frame;
        if (transparentFirst) {
            frame.add(rectQuad(nullptr, Rect(300, 500, 10, 10), {0, 0, 0, 0}));
        }
        frame.add(rectQuad(nullptr, Rect(0, 0, 640, 1136), {200, 180, 40, 255}));
        frame.add(rectQuad(white.get(), Rect(300, 500, 40, 40), kWhite4));
        renderer->drawFrame(frame);
        const int calls = renderer->lastFrameDrawCalls();
        return std::make_pair(calls, renderer->readPixels().value_or(FrameImage{}));
    };
    const auto [clearedCalls, cleared] = frameOf(false);
    const auto [drawnCalls, drawn] = frameOf(true);
    EXPECT_EQ(clearedCalls, 1);
    EXPECT_EQ(drawnCalls, 2);  // the two fills in one
    ASSERT_EQ(cleared.pixels.size(), drawn.pixels.size());
    for (const int y : {0, 1, 480, 958, 959}) {
        for (const int x : {0, 270, 539}) {
            EXPECT_PRED3(near, cleared.at(x, y), drawn.at(x, y), 0) << x << ", " << y;
        }
    }
    EXPECT_PRED3(near, cleared.at(270, 0), kBlack, 0);
    EXPECT_PRED3(near, cleared.at(270, 959), kBlack, 0);
}

TEST(RendererMapping, WholeDesignAreaShownWithBordersOnOtherAspect) {
    // 400 x 568 pixels for a 320 x 568 design: scale 1, a 40-pixel border each side.
    auto renderer = Renderer::createOffscreen(400, 568, {320, 568}, RendererKind::Software);
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->designToPixel({0, 0}), (Vec2{40, 568}));
    EXPECT_EQ(renderer->pixelToDesign({360, 0}), (Vec2{320, 568}));
    DrawList frame;
    frame.add(rectQuad(nullptr, Rect(-100, 0, 520, 568), kWhite4));  // wider than the design
    renderer->drawFrame(frame);
    const auto image = renderer->readPixels();
    ASSERT_TRUE(image);
    EXPECT_PRED3(near, image->at(20, 284), kBlack, 0);
    EXPECT_PRED3(near, image->at(60, 284), kWhite4, 0);
    EXPECT_PRED3(near, image->at(380, 284), kBlack, 0);
}

std::string framesName(const testing::TestParamInfo<WindowFrames>& info) {
    return info.param == WindowFrames::Kept ? "Kept" : "Direct";
}

// A window of the offscreen video driver, standing in for a desktop window
// or a page's canvas, and a renderer drawing into it.
struct TestWindow {
    SDL_Window* window = nullptr;
    std::unique_ptr<Renderer> renderer;

    ~TestWindow() {
        renderer.reset();
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
    }
};

// Null renderer with the reason in `error` when none can be made here.
std::unique_ptr<TestWindow> openTestWindow(WindowFrames frames, std::string& error) {
    // An offscreen renderer brings the offscreen driver up (and keeps it, with GL).
    if (!Renderer::createOffscreen(8, 8, {8, 8}) || SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        error = "no video driver here";
        return nullptr;
    }
    auto opened = std::make_unique<TestWindow>();
    Renderer::prepareWindowAttributes();
    opened->window = SDL_CreateWindow("test", 0, 0, 320, 568, SDL_WINDOW_HIDDEN);
    if (opened->window == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    opened->renderer =
        Renderer::createForWindow(opened->window, kDesign, RendererKind::Accelerated, frames);
    if (!opened->renderer) {
        error = "no renderer for the window";
        return nullptr;
    }
    return opened;
}

class RendererWindow : public testing::TestWithParam<WindowFrames> {};

// Each frame replaces the last one whole: a kept frame is read from its
// texture, a direct one from the window straight after it is drawn.
TEST_P(RendererWindow, DrawsEveryFrameWholeIntoTheWindow) {
    std::string error;
    const auto opened = openTestWindow(GetParam(), error);
    ASSERT_TRUE(opened) << error;
    Renderer& renderer = *opened->renderer;
    const Color4B kRed{255, 0, 0, 255};
    const Color4B kBlue{0, 0, 255, 255};
    DrawList left;
    left.add(rectQuad(nullptr, Rect(0, 0, 320, 1136), kRed));
    DrawList right;
    right.add(rectQuad(nullptr, Rect(320, 0, 320, 1136), kBlue));
    for (const DrawList* frame : {&left, &right}) {
        renderer.drawFrame(*frame);
        const auto image = renderer.readPixels();
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 320);
        const bool isLeft = frame == &left;
        EXPECT_PRED3(near, pixelAtDesign(renderer, *image, {100, 568}), isLeft ? kRed : kBlack, 0);
        EXPECT_PRED3(near, pixelAtDesign(renderer, *image, {500, 568}), isLeft ? kBlack : kBlue, 0);
    }
    EXPECT_EQ(renderer.windowPointToDesign({160, 284}), (Vec2{320, 568}));
}

// After a device reset the frame is drawn on a new SDL renderer, pictures
// uploaded to it again, the kept frame's texture made again.
TEST_P(RendererWindow, DrawsPicturesAfterTheDeviceIsReset) {
    std::string error;
    const auto opened = openTestWindow(GetParam(), error);
    ASSERT_TRUE(opened) << error;
    Renderer& renderer = *opened->renderer;
    const auto bands = test::twoBandPicture(8, 8, {255, 0, 0, 255}, {0, 255, 0, 255});
    DrawList frame;
    frame.add(rectQuad(nullptr, Rect(0, 0, 640, 1136), {0, 0, 255, 255}));
    frame.add(rectQuad(bands.get(), Rect(100, 100, 400, 400), kWhite4));
    for (int reset = 0; reset < 2; ++reset) {
        SCOPED_TRACE(reset);
        if (reset == 1) {
            ASSERT_TRUE(renderer.recreateDevice());
        }
        renderer.drawFrame(frame);
        const auto image = renderer.readPixels();
        ASSERT_TRUE(image);
        EXPECT_PRED3(near, pixelAtDesign(renderer, *image, {300, 400}), (Color4B{255, 0, 0, 255}),
                     3);
        EXPECT_PRED3(near, pixelAtDesign(renderer, *image, {300, 200}), (Color4B{0, 255, 0, 255}),
                     3);
        EXPECT_PRED3(near, pixelAtDesign(renderer, *image, {600, 800}), (Color4B{0, 0, 255, 255}),
                     0);
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, RendererWindow,
                         testing::Values(WindowFrames::Kept, WindowFrames::Direct), framesName);

TEST(RendererWindowKept, ShowsItsFrameAgain) {
    std::string error;
    const auto opened = openTestWindow(WindowFrames::Kept, error);
    ASSERT_TRUE(opened) << error;
    Renderer& renderer = *opened->renderer;
    DrawList frame;
    frame.add(rectQuad(nullptr, Rect(0, 0, 320, 1136), {255, 0, 0, 255}));
    renderer.drawFrame(frame);
    renderer.presentLastFrame();
    renderer.presentLastFrame();
    const auto image = renderer.readPixels();
    ASSERT_TRUE(image);
    EXPECT_PRED3(near, pixelAtDesign(renderer, *image, {100, 568}), (Color4B{255, 0, 0, 255}), 0);
    EXPECT_PRED3(near, pixelAtDesign(renderer, *image, {500, 568}), kBlack, 0);
}

TEST(RendererMapping, RefusesEmptyOutput) {
    EXPECT_EQ(Renderer::createOffscreen(0, 100, {100, 100}), nullptr);
    EXPECT_EQ(Renderer::createForWindow(nullptr, {100, 100}), nullptr);
}

}  // namespace
}  // namespace engine
