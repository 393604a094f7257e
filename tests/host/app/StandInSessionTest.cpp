// The host's stand-ins inside a headless desktop session, frame by frame as
// the program runs them: the link note's clock, and taps on an interstitial
// that the game brings up from one of its own steps over a button of its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "host/desktop/activity/DesktopActivity.h"
#include "host/desktop/app/DesktopSession.h"
#include "host/desktop/app/Display.h"
#include "host/desktop/app/HeadlessClock.h"
#include "tests/host/app/StandInTestHost.h"
#include "tests/support/NamedCase.h"

namespace desktop {
namespace {

using test_support::PrintTo;

constexpr engine::Size kDesign{640.f, 1136.f};
constexpr engine::Vec2 kButton{320.f, 568.f};
constexpr double kFrame = 1.0 / HeadlessClock::kFramesPerSecond;

// A scene with one button in the middle that counts its presses, under a
// session on the headless clock.
class StandInSessionTest : public testing::Test {
  protected:
    void SetUp() override {
        engine::Director::resetInstance();
        engine::Director& director = engine::Director::instance();
        director.setClock(std::make_unique<HeadlessClock>(0));
        director.setDesignSize(kDesign);
        auto scene = engine::Scene::create();
        auto menu = engine::Menu::create();
        auto button =
            engine::MenuItem::create(engine::LayerColor::create({90, 160, 90, 255}, {200.f, 100.f}),
                                     [this](engine::Node*) { ++presses_; });
        button->setPosition(kButton);
        menu->addChild(button);
        scene->addChild(menu);
        scene_ = scene.get();
        director.runWithScene(scene);
        std::string error;
        display_ = Display::openOffscreen({64, 114}, error, engine::RendererKind::Software);
        ASSERT_TRUE(display_) << error;
        session_ = std::make_unique<DesktopSession>(*display_, activity_, 0.0, Rasterise::WhenRead);
        session_->launched();
        session_->runFrame();
    }

    void TearDown() override {
        session_.reset();
        display_.reset();
        engine::Director::resetInstance();
    }

    // The game shows an interstitial from its next update step, as the
    // completion panel does at the end of its animation.
    void interstitialFromTheGame() {
        scene_->runAction(engine::CallFunc::create(
            [this](engine::Node*) { test::callHost(activity_, "onCB_Show", "()V"); }));
        session_->runFrame();
        ASSERT_TRUE(activity_.overlayActive());
    }

    void tap(engine::Vec2 at) {
        session_->touchBegan(at);
        session_->runFrame();
        session_->touchEnded(at);
        session_->runFrame();
    }

    DesktopActivity activity_{test::quietHostOptions()};
    std::unique_ptr<Display> display_;
    std::unique_ptr<DesktopSession> session_;
    engine::Node* scene_ = nullptr;  // held by the director
    int presses_ = 0;
};

TEST_F(StandInSessionTest, TheButtonTakesTapsWithoutAStandIn) {
    tap(kButton);
    EXPECT_EQ(presses_, 1);
}

TEST_F(StandInSessionTest, TheLinkNoteGoesAwayAfterItsTimeWithNothingElseShowing) {
    test::callHost(activity_, "onCallOpenUrl", "(Ljava/lang/String;)V",
                   {std::string("market://details?id=x")});
    session_->runFor(DesktopActivity::kLinkNoteSeconds - 0.1);
    EXPECT_EQ(activity_.overlayView().linkNote, "market://details?id=x");
    session_->runFor(0.2);
    EXPECT_EQ(activity_.overlayView().linkNote, "");
}

// A tap in the interstitial's first second leaves it open, a later one
// closes it; neither reaches the button under it, nor does the rest of the
// touch.
struct InterstitialTapCase {
    const char* name;
    double after;
    bool closes;
};

class StandInInterstitialTapTest : public StandInSessionTest,
                                   public testing::WithParamInterface<InterstitialTapCase> {};

TEST_P(StandInInterstitialTapTest, TheButtonUnderItGetsNothing) {
    interstitialFromTheGame();
    session_->runFor(GetParam().after);
    session_->touchBegan(kButton);
    session_->runFrame();
    EXPECT_EQ(activity_.overlayActive(), !GetParam().closes);
    session_->touchMoved(kButton);
    session_->runFor(1.5);  // the interstitial has closed by now in either case
    session_->touchEnded(kButton);
    session_->runFrame();
    EXPECT_FALSE(activity_.overlayActive());
    EXPECT_EQ(presses_, 0);
    tap(kButton);
    EXPECT_EQ(presses_, 1) << "the game's again once it has gone";
}

INSTANTIATE_TEST_SUITE_P(Taps, StandInInterstitialTapTest,
                         testing::Values(InterstitialTapCase{"InTheFirstSecond", 0.5, false},
                                         InterstitialTapCase{"AfterTheFirstSecond", 1.2, true}),
                         test_support::CaseName{});

TEST_F(StandInSessionTest, AStandInTheGameShowsCountsFromTheFrameAfterIt) {
    interstitialFromTheGame();
    const int frames = static_cast<int>(StandInOverlay::kInterstitialSeconds / kFrame + 0.5);
    for (int frame = 1; frame < frames; ++frame) {
        session_->runFrame();
    }
    EXPECT_TRUE(activity_.overlayActive());
    session_->runFrame();
    EXPECT_FALSE(activity_.overlayActive());
}

}  // namespace
}  // namespace desktop
