#include "host/desktop/app/FrameComposer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/QuadOps.h"
#include "engine/render/Renderer.h"
#include "host/desktop/activity/DesktopActivity.h"
#include "tests/host/app/StandInTestHost.h"

namespace desktop {
namespace {

constexpr engine::Size kDesign{640.f, 1136.f};

// A red game frame under the host's stand-ins, drawn offscreen.
class FrameComposerTest : public testing::Test {
  protected:
    void SetUp() override {
        renderer_ = engine::Renderer::createOffscreen(64, 114, kDesign);
        ASSERT_TRUE(renderer_);
        composer_ = std::make_unique<FrameComposer>(*renderer_, painter_, activity_);
        scene_.add(engine::makeQuad(engine::AffineTransform::identity(),
                                    {0.f, 0.f, kDesign.width, kDesign.height}, {220, 0, 0, 255}));
    }

    void showInterstitial() { test::callHost(activity_, "onCB_Show", "()V"); }

    void useComposer(Rasterise when) {
        composer_ = std::make_unique<FrameComposer>(*renderer_, painter_, activity_, when);
    }

    engine::Color4B corner() const {
        return renderer_->readPixelAt(1, 1).value_or(engine::Color4B{});
    }

    DesktopActivity activity_{test::quietHostOptions()};
    // Every font name reads the test font.
    OverlayPainter painter_{
        [](const std::string&) { return engine::readFileBytes(PEXIRO_TEST_FONT); }};
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<FrameComposer> composer_;
    engine::DrawList scene_;
};

TEST_F(FrameComposerTest, TheStandInCoversTheGameFrame) {
    composer_->drawFrame(scene_);
    EXPECT_EQ(corner().r, 220);
    showInterstitial();
    composer_->drawFrame(scene_);
    EXPECT_LT(corner().r, 40);  // the dark shade over the red
}

TEST_F(FrameComposerTest, DrawsAgainOnlyWhenTheStandInsLookChanges) {
    composer_->drawFrame(scene_);
    const long drawn = renderer_->framesDrawn();
    composer_->refreshOverlay();
    EXPECT_EQ(renderer_->framesDrawn(), drawn);

    showInterstitial();
    composer_->refreshOverlay();  // it appeared: the last game frame under it
    EXPECT_EQ(renderer_->framesDrawn(), drawn + 1);
    EXPECT_LT(corner().r, 40);
    activity_.update(1.0);
    composer_->refreshOverlay();  // still the same picture
    EXPECT_EQ(renderer_->framesDrawn(), drawn + 1);

    activity_.update(1.0);  // two seconds: it closes
    composer_->refreshOverlay();
    EXPECT_EQ(renderer_->framesDrawn(), drawn + 2);
    EXPECT_EQ(corner().r, 220);
}

TEST_F(FrameComposerTest, ALinksNoteShowsAtTheFootOverThePlayableGameForAWhile) {
    const auto at = [this](int x, int y) {
        return renderer_->readPixelAt(x, y).value_or(engine::Color4B{}).r;
    };
    composer_->drawFrame(scene_);
    test::callHost(activity_, "onCallOpenUrl", "(Ljava/lang/String;)V",
                   {std::string("market://details?id=x")});
    composer_->refreshOverlay();
    EXPECT_LT(at(3, 108), 40);   // the note's strip, left of its lines (design y 50-60)
    EXPECT_EQ(corner().r, 220);  // the game around it
    EXPECT_FALSE(activity_.overlayActive());
    activity_.update(DesktopActivity::kLinkNoteSeconds);
    composer_->refreshOverlay();
    EXPECT_EQ(at(3, 108), 220);
}

TEST_F(FrameComposerTest, ARedrawBeforeAnyGameFrameDrawsTheStandInAlone) {
    EXPECT_FALSE(composer_->hasDrawn());
    composer_->redraw();
    EXPECT_TRUE(composer_->hasDrawn());
    EXPECT_EQ(corner().r, 0);
}

TEST_F(FrameComposerTest, AHeadlessComposerDrawsOnlyTheNewestFrameWhenPixelsAreWanted) {
    useComposer(Rasterise::WhenRead);
    const long drawn = renderer_->framesDrawn();
    composer_->drawFrame(scene_);
    showInterstitial();
    composer_->refreshOverlay();
    EXPECT_TRUE(composer_->hasDrawn());
    EXPECT_EQ(renderer_->framesDrawn(), drawn);

    composer_->flush();
    EXPECT_EQ(renderer_->framesDrawn(), drawn + 1);
    EXPECT_LT(corner().r, 40);  // the newest frame: the stand-in over the red
    composer_->flush();
    EXPECT_EQ(renderer_->framesDrawn(), drawn + 1);
}

// More large texts (too wide for the text atlas) than the text cache keeps:
// each must stay alive until the frame showing it is drawn (ASan reports a
// freed picture otherwise).
TEST_F(FrameComposerTest, AStandInsTextsOutliveTheCacheUntilTheFrameIsDrawn) {
    useComposer(Rasterise::WhenRead);
    for (int i = 0; i < 12; ++i) {
        test::callHost(
            activity_, "onReportAchievement", "(ILjava/lang/String;I)V",
            {std::int32_t{100},
             "an.achievement.with.a.name.far.wider.than.a.text.atlas.takes." + std::to_string(i),
             std::int32_t{0}});
    }
    test::callHost(activity_, "onShowAchievement", "()V");
    composer_->drawFrame(scene_);
    composer_->flush();
    EXPECT_EQ(renderer_->framesDrawn(), 1);
    EXPECT_LT(corner().r, 40);
}

}  // namespace
}  // namespace desktop
