// The shared screen fixture leaves the world as start-up does.
#include <gtest/gtest.h>

#include <pexiro/BuildSettings.h>

#include "bridge/ObjCalls.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderResources.h"
#include "services/LocalizedString.h"
#include "services/Widgets.h"
#include "tests/screens/support/ScreenTest.h"

namespace {

using screens::test::ScreenTest;

class ScreenFixtureTest : public ScreenTest {};

TEST_F(ScreenFixtureTest, WorldIsReadyAsAfterTheSplash) {
    EXPECT_EQ(director().designSize(), screens::test::kPhoneSize);
    EXPECT_EQ(director().nowSeconds(), screens::test::kTestEpoch);
    EXPECT_NE(engine::RenderResources::instance().spriteFrames().frame("btn_play.png"), nullptr);
    EXPECT_TRUE(CreateSpriteA("corva_logo.png", true)) << "loose splash logo";
    EXPECT_STREQ(LocalizedString::Share()->GetString("dlg_thanks"), "Thank you for your rating!");
    EXPECT_EQ(ObjCalls::GetPackageName(), pexiro::settings::kPackageName);
    EXPECT_FALSE(host().calls().records().empty()) << "the host's creation call signs in";
    EXPECT_NE(PlayEffect("click.mp3"), kNoEffectPlayed) << "sounds come from the archive";
    EXPECT_EQ(player().hintCount, 0);
    EXPECT_EQ(settings().getInteger("rate_time"), 0);
}

TEST_F(ScreenFixtureTest, TapsReachAButtonAtItsCentreAndTimeRunsAtSixtyFramesASecond) {
    int taps = 0;
    auto menu = engine::Menu::create();
    auto button = CreateIconButton("small_button.png", "", [&taps](engine::Node*) { ++taps; });
    button->setPosition(200.f, 300.f);
    menu->addChild(button, 0, 4);
    engine::RefPtr<engine::Layer> layer = engine::Layer::create();
    layer->addChild(menu, 0, 3);
    runScene(layer);
    runFrames(1);
    tapNode(findPath(layer.get(), {3, 4}));
    EXPECT_EQ(taps, 1);
    const double before = director().clock().now();
    runSeconds(2.0);
    EXPECT_NEAR(director().clock().now() - before, 2.0, 1e-9);
}

class TallScreenFixtureTest : public ScreenTest {
  protected:
    TallScreenFixtureTest() : ScreenTest({640.f, 1386.f}) {}
};

TEST_F(TallScreenFixtureTest, DesignSizeAndShiftFollowTheFixture) {
    EXPECT_EQ(director().designSize(), (engine::Size{640.f, 1386.f}));
    EXPECT_EQ(engine::Layer::create()->contentSize(), (engine::Size{640.f, 1386.f}));
    EXPECT_FLOAT_EQ(topShift(), 62.5f);
}

}  // namespace
