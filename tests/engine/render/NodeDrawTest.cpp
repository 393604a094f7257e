// Sprites, nine-patch boxes and labels in a running scene, drawn by the
// director into an offscreen software renderer whose pixels match design units.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/NinePatch.h"
#include "engine/render/RenderResources.h"
#include "engine/render/Sprite.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

using test::near;

constexpr Size kDesign{320.f, 568.f};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kWhite4{255, 255, 255, 255};
constexpr const char* kFont = "font/Dosis-Bold.ttf";

// A 30 x 30 picture cut in 10-pixel thirds: red corners, green edges, blue centre.
std::shared_ptr<Picture> ninePartPicture() {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const int edges = (row == 1 ? 1 : 0) + (col == 1 ? 1 : 0);
            const Uint32 colour = edges == 0 ? 0xFFFF0000u : edges == 1 ? 0xFF00FF00u : 0xFF0000FFu;
            const SDL_Rect part{col * 10, row * 10, 10, 10};
            SDL_FillRect(surface.get(), &part, colour);
        }
    }
    return Picture::fromSurface(std::move(surface));
}

class NodeDrawTest : public testing::Test {
  protected:
    void SetUp() override {
        Director::resetInstance();
        RenderResources::resetInstance();
        resources().setLoader([root = folder_.path()](const std::string& name) {
            if (name == kFont) {
                return readFileBytes("/usr/share/fonts/opentype/dosis/Dosis-Bold.otf");
            }
            return readFileBytes((root / name).string());
        });
        resources().spriteFrames().addFrame("white.png", test::solidPicture(40, 40, kWhite4));
        resources().spriteFrames().addFrame("nine.png", ninePartPicture());
        renderer_ = Renderer::createOffscreen(320, 568, kDesign, RendererKind::Software);
        ASSERT_TRUE(renderer_);
        director().setDesignSize(kDesign);
        director().setFrameSink(renderer_.get());
        scene_ = Scene::create();
        director().runWithScene(scene_);
    }

    void TearDown() override {
        Director::resetInstance();
        RenderResources::resetInstance();
    }

    static Director& director() { return Director::instance(); }
    static RenderResources& resources() { return RenderResources::instance(); }

    FrameImage drawFrame() {
        director().mainLoopOnce();
        return renderer_->readPixels().value_or(FrameImage{});
    }

    Color4B at(const FrameImage& image, float x, float y) const {
        return test::pixelAtDesign(*renderer_, image, {x, y});
    }

    test::ScratchFolder folder_;
    std::unique_ptr<Renderer> renderer_;
    RefPtr<Scene> scene_;
};

TEST_F(NodeDrawTest, SpriteTintAndCascadedColourShowInTheFrame) {
    struct Case {
        const char* name;
        Color3B parent;
        bool parentCascades;
        Color3B own;
        std::uint8_t opacity;
        Color4B expected;  // over the blue layer
    };
    const Case cases[] = {
        {"own tint", kWhite, true, {255, 0, 0}, 255, kRed},
        {"parent colour passed on", {0, 255, 0}, true, kWhite, 255, kGreen},
        {"parent colour held back", {0, 255, 0}, false, {255, 0, 0}, 255, kRed},
        {"half opacity over the layer", kWhite, true, kWhite, 128, {128, 128, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene_->removeAllChildren();
        scene_->addChild(LayerColor::create(kBlue));
        RefPtr<Node> parent = Node::create();
        parent->setColor(c.parent);
        parent->setCascadeColorEnabled(c.parentCascades);
        scene_->addChild(parent);
        RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("white.png");
        ASSERT_TRUE(sprite);
        sprite->setPosition(100, 200);
        sprite->setColor(c.own);
        sprite->setOpacity(c.opacity);
        parent->addChild(sprite);
        const FrameImage image = drawFrame();
        EXPECT_PRED3(near, at(image, 100, 200), c.expected, 3);
        EXPECT_PRED3(near, at(image, 100 + 25, 200), kBlue, 0);  // the sprite is 40 wide, centred
        EXPECT_PRED3(near, at(image, 100 + 15, 200 - 15), c.expected, 3);
    }
}

TEST_F(NodeDrawTest, SpriteFromFileShowsItsTextureRect) {
    test::writePng(*test::twoBandPicture(20, 40, {255, 0, 0, 255}, {0, 255, 0, 255}),
                   folder_.path() / "bands.png");
    RefPtr<Sprite> whole = Sprite::create("bands.png");
    RefPtr<Sprite> top = Sprite::create("bands.png", PixelRect{0, 0, 20, 20});
    ASSERT_TRUE(whole && top);
    EXPECT_EQ(whole->pictureName(), "bands.png");
    EXPECT_EQ(whole->contentSize(), Size(20, 40));
    EXPECT_EQ(top->contentSize(), Size(20, 20));
    whole->setPosition(50, 100);
    top->setPosition(150, 100);
    top->setScale(2.f);
    scene_->addChild(whole);
    scene_->addChild(top);
    const FrameImage image = drawFrame();
    EXPECT_PRED3(near, at(image, 50, 110), kRed, 3);
    EXPECT_PRED3(near, at(image, 50, 90), kGreen, 3);
    EXPECT_PRED3(near, at(image, 150, 82), kRed, 3);  // only the red half, at twice its size
    EXPECT_PRED3(near, at(image, 150, 118), kRed, 3);

    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("missing.png"), nullptr);
    EXPECT_EQ(Sprite::create("bands.png", PixelRect{10, 0, 20, 20}), nullptr);
    EXPECT_FALSE(top->setTextureRect({0, 30, 20, 20}));
    EXPECT_EQ(top->contentSize(), Size(20, 20));
}

TEST_F(NodeDrawTest, NinePatchKeepsCornersAtTwoSizes) {
    RefPtr<NinePatch> box = NinePatch::createWithSpriteFrameName("nine.png");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->pictureName(), "nine.png");
    EXPECT_EQ(box->capInsets(), (CapInsets{10, 10, 10, 10}));
    box->setPosition(160, 284);
    box->setPreferredSize({200, 100});
    scene_->addChild(box);
    FrameImage image = drawFrame();
    // Box from (60, 234) to (260, 334): 10-unit corners, stretched edges, centre.
    EXPECT_EQ(box->contentSize(), Size(200, 100));
    EXPECT_PRED3(near, at(image, 65, 239), kRed, 0);
    EXPECT_PRED3(near, at(image, 255, 329), kRed, 0);
    EXPECT_PRED3(near, at(image, 100, 239), kGreen, 0);
    EXPECT_PRED3(near, at(image, 65, 300), kGreen, 0);
    EXPECT_PRED3(near, at(image, 80, 254), kBlue, 0);
    EXPECT_PRED3(near, at(image, 160, 284), kBlue, 0);
    EXPECT_PRED3(near, at(image, 55, 284), kBlack, 0);

    // Smaller than the two caps: they shrink to 8 each and meet.
    box->setPreferredSize({16, 16});
    image = drawFrame();
    EXPECT_PRED3(near, at(image, 156, 280), kRed, 0);
    EXPECT_PRED3(near, at(image, 164, 288), kRed, 0);
    EXPECT_PRED3(near, at(image, 170, 284), kBlack, 0);

    // Insets of the caller's choice, limited to the picture.
    box->setCapInsets({5, 5, 40, 5});
    EXPECT_EQ(box->capInsets(), (CapInsets{5, 5, 25, 5}));
}

TEST_F(NodeDrawTest, LabelSizeFollowsWrappingAndTextChanges) {
    RefPtr<Label> probe = Label::create("aaaa", kFont, 40);
    const Size oneLine = probe->contentSize();
    ASSERT_GT(oneLine.width, 0.f);
    RefPtr<Label> label = Label::create("aaaa aaaa aaaa", kFont, 40, oneLine.width + 5.f);
    EXPECT_EQ(label->lineCount(), 3);
    EXPECT_EQ(label->contentSize(), Size(oneLine.width + 5.f, 3 * oneLine.height));
    label->setWidth(0.f);
    EXPECT_EQ(label->lineCount(), 1);
    EXPECT_GT(label->contentSize().width, 2 * oneLine.width);
    label->setText("");
    EXPECT_EQ(label->lineCount(), 0);
    EXPECT_EQ(label->contentSize(), Size(0, 0));
    label->setFontSize(0.f);
    label->setText("still nothing drawn");
    EXPECT_EQ(label->lineCount(), 0);
}

TEST_F(NodeDrawTest, LabelIsWhiteUntilTintedAndHangsFromItsTopAnchor) {
    RefPtr<Label> label = Label::create("HIH", kFont, 80);
    label->setAnchorPoint({0.5f, 1.f});
    label->setPosition(160, 400);
    scene_->addChild(label);
    auto brightest = [&](const FrameImage& image) {
        Color4B best = kBlack;
        for (float y = 300; y < 400; y += 1) {
            for (float x = 100; x < 220; x += 1) {
                const Color4B p = at(image, x, y);
                if (p.r + p.g + p.b > best.r + best.g + best.b) {
                    best = p;
                }
            }
        }
        return best;
    };
    EXPECT_PRED3(near, brightest(drawFrame()), kWhite4, 0);
    EXPECT_EQ(label->worldBoundingBox().maxY(), 400.f);
    label->setColor({255, 0, 0});
    EXPECT_PRED3(near, brightest(drawFrame()), kRed, 0);
}

TEST_F(NodeDrawTest, ChangesMarkTheFrameDirtyOnlyWhenSomethingChanged) {
    RefPtr<Label> label = Label::create("same", kFont, 40);
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("white.png");
    RefPtr<NinePatch> box = NinePatch::createWithSpriteFrameName("nine.png");
    scene_->addChild(label);
    scene_->addChild(sprite);
    scene_->addChild(box);
    box->setCapInsets({3, 3, 3, 3});
    drawFrame();
    ASSERT_FALSE(director().needsRedraw());

    label->setText("same");
    label->setWidth(0.f);
    box->setCapInsets({3, 3, 3, 3});
    sprite->setTextureRect({50, 0, 10, 10});  // refused: outside the picture
    EXPECT_FALSE(director().needsRedraw());

    const std::function<void()> changes[] = {
        [&] { label->setText("other"); },
        [&] { label->setAlignment(TextAlign::Right); },
        [&] {
            box->setCapInsets({1, 1, 1, 1});
        },
        [&] {
            sprite->setTextureRect({0, 0, 10, 10});
        },
        [&] { sprite->setSpriteFrame(*resources().frameNamed("nine.png"), "nine.png"); },
    };
    for (const auto& change : changes) {
        drawFrame();
        change();
        EXPECT_TRUE(director().needsRedraw());
    }
}

}  // namespace
}  // namespace engine
