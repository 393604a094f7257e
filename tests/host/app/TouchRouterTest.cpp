#include "host/desktop/app/TouchRouter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "host/desktop/activity/DesktopActivity.h"
#include "tests/host/app/StandInTestHost.h"

namespace desktop {
namespace {

// A scene whose one listener claims every touch and logs what reaches it.
class TouchRouterTest : public testing::Test {
  protected:
    void SetUp() override {
        engine::Director::resetInstance();
        auto scene = engine::Scene::create();
        auto listener = engine::TouchListener::create();
        listener->onTouchBegan = [this](const engine::Touch&) {
            log_.push_back("began");
            return true;
        };
        listener->onTouchMoved = [this](const engine::Touch&) { log_.push_back("moved"); };
        listener->onTouchEnded = [this](const engine::Touch&) { log_.push_back("ended"); };
        listener->onTouchCancelled = [this](const engine::Touch&) { log_.push_back("cancelled"); };
        scene->addTouchListener(listener);
        engine::Director::instance().runWithScene(scene);
        router_ = std::make_unique<TouchRouter>(engine::Director::instance(), activity_);
    }
    void TearDown() override { engine::Director::resetInstance(); }

    void show(const char* method) {
        test::callHost(activity_, method, "()V");
        router_->checkOverlay();
    }

    std::vector<std::string> log_;
    DesktopActivity activity_{test::quietHostOptions()};
    std::unique_ptr<TouchRouter> router_;
};

TEST_F(TouchRouterTest, WithoutAStandInTouchesReachTheGame) {
    router_->began(0, {10, 10});
    router_->moved(0, {20, 10});
    router_->ended(0, {20, 10});
    EXPECT_EQ(log_, (std::vector<std::string>{"began", "moved", "ended"}));
}

TEST_F(TouchRouterTest, AStandInSwallowsWholeTouchesAndTakesThemAsTaps) {
    show("onShowAchievement");
    router_->began(0, {10, 10});
    router_->moved(0, {20, 10});
    router_->ended(0, {20, 10});
    EXPECT_TRUE(log_.empty());
    EXPECT_FALSE(activity_.overlayActive());  // the tap closed the achievements view
    router_->began(0, {10, 10});
    EXPECT_EQ(log_, (std::vector<std::string>{"began"}));
}

TEST_F(TouchRouterTest, ATouchTheGameHoldsIsCancelledWhenAStandInComes) {
    router_->began(0, {10, 10});
    show("onCB_Show");
    router_->moved(0, {20, 10});
    router_->ended(0, {20, 10});
    EXPECT_EQ(log_, (std::vector<std::string>{"began", "cancelled"}));
    EXPECT_TRUE(activity_.overlayActive());  // an interstitial takes taps only after 1 s
}

TEST_F(TouchRouterTest, TheEndOfATouchThatBeganOnAStandInStaysWithTheHost) {
    show("onShowAchievement");
    router_->began(0, {10, 10});  // closes the view
    router_->ended(0, {10, 10});
    EXPECT_TRUE(log_.empty());
}

TEST_F(TouchRouterTest, ASecondBeginOfATouchInProgressIsIgnored) {
    router_->began(0, {10, 10});
    router_->began(0, {30, 10});
    router_->ended(0, {30, 10});
    EXPECT_EQ(log_, (std::vector<std::string>{"began", "ended"}));
}

}  // namespace
}  // namespace desktop
