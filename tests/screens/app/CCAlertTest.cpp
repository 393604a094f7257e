// The modal alert: its layout at several window sizes, the answers and the
// order in which they reach the delegate, the slide-down and removal, and the
// touch swallowing.
#include "screens/CCAlert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/render/Label.h"
#include "screens/Tags.h"
#include "tests/screens/app/WindowCases.h"
#include "tests/screens/support/ScreenTest.h"
#include "tests/support/NamedCase.h"

namespace {

using screens::test::ScreenTest;

// Records each answer with the alert's tag at the moment it arrives.
struct RecordingDelegate final : CCAlertDelegate {
    void onAlertOk(CCAlert* alert) override { answers.push_back({"ok", alert->tag()}); }
    void onAlertCancel(CCAlert* alert) override { answers.push_back({"cancel", alert->tag()}); }
    struct Answer {
        std::string kind;
        int tag;
        bool operator==(const Answer&) const = default;
    };
    std::vector<Answer> answers;
};

class AlertLayoutTest : public ScreenTest,
                        public ::testing::WithParamInterface<screens::test::WindowCase> {
  protected:
    AlertLayoutTest() : ScreenTest(GetParam().window) {}
};

TEST_P(AlertLayoutTest, YesNoPanelSlidesUpWithMessageAndBothButtons) {
    const float w = window().width;
    const float h = window().height;
    const float t = topShift();
    RecordingDelegate delegate;
    engine::RefPtr<CCAlert> alert =
        CCAlert::create("Leave?", 26, &delegate, AlertYesNo, AlertTextAlign::Left);
    EXPECT_EQ(alert->tag(), 26);
    EXPECT_EQ(alert->userValue(), 26);
    EXPECT_EQ(alert->alertType, AlertYesNo);
    EXPECT_EQ(alert->message, "Leave?");
    EXPECT_EQ(alert->parent(), nullptr);

    engine::Node* group = alert->childByTag(CCAlert::kButtonGroupTag);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->position(), (engine::Vec2{0.f, -h / 2.f}));

    const engine::Node* box = group->children().front().get();
    EXPECT_EQ(pictureOf(box), "big_button.png");
    EXPECT_EQ(box->contentSize(), (engine::Size{static_cast<float>(static_cast<int>(w)),
                                                static_cast<float>(static_cast<int>(h / 2.f))}));
    EXPECT_EQ(box->position(), (engine::Vec2{w / 2.f, h / 2.f - 400.f}));
    EXPECT_EQ(box->color(), (engine::Color3B{92, 198, 228}));

    ASSERT_EQ(box->children().size(), 1u);
    const auto* text = dynamic_cast<const engine::Label*>(box->children().front().get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Leave?");
    EXPECT_EQ(text->fontFile(), "font/Dosis-Bold.ttf");
    EXPECT_EQ(text->fontSize(), 40.f);
    EXPECT_EQ(text->width(), 600.f);
    EXPECT_EQ(text->alignment(), engine::TextAlign::Left);
    EXPECT_EQ(text->anchorPoint(), (engine::Vec2{0.5f, 1.f}));
    EXPECT_EQ(text->position(), (engine::Vec2{w / 2.f, h / 2.f - 30.f}));
    EXPECT_EQ(text->shownColor(), engine::kWhite) << "the message stays readable on the panel";

    const engine::Node* confirm = group->childByTag(tags::AlertButtons::kOkTag);
    const engine::Node* cancel = group->childByTag(tags::AlertButtons::kCancelTag);
    ASSERT_NE(confirm, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(pictureOf(confirm), "btn_v.png");
    EXPECT_EQ(pictureOf(cancel), "btn_x.png");
    EXPECT_EQ(confirm->position(), (engine::Vec2{0.75f * w, t + 190.f}));
    EXPECT_EQ(cancel->position(), (engine::Vec2{0.25f * w, t + 190.f}));
    EXPECT_EQ(group->children().size(), 3u);

    runScene(alert);
    runSeconds(0.15);
    EXPECT_GT(group->position().y, -h / 2.f);
    EXPECT_LT(group->position().y, 0.f);
    runSeconds(0.15);
    EXPECT_EQ(group->position(), (engine::Vec2{0.f, 0.f}));
}

TEST_P(AlertLayoutTest, OkAlertHasOneButtonAtTheBottomRight) {
    RecordingDelegate delegate;
    engine::RefPtr<CCAlert> alert =
        CCAlert::create("No more hints", 22, &delegate, AlertOk, AlertTextAlign::Left);
    engine::Node* group = alert->childByTag(CCAlert::kButtonGroupTag);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->children().size(), 2u) << "the box and one button";
    const engine::Node* ok = group->childByTag(tags::AlertButtons::kOkTag);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(pictureOf(ok), "btn_down.png");
    EXPECT_EQ(ok->position(), (engine::Vec2{window().width - 120.f, topShift() + 190.f}));
    EXPECT_EQ(group->childByTag(tags::AlertButtons::kCancelTag), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Windows, AlertLayoutTest, screens::test::windowCases(),
                         test_support::CaseName{});

// An alert over a screen whose button counts taps.
class AlertAnswerTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        screen = engine::Layer::create();
        auto menu = engine::Menu::create();
        below = engine::MenuItem::create(engine::LayerColor::create({0, 0, 0, 255}, window()),
                                         [this](engine::Node*) { ++tapsBelow; });
        below->setPosition(window().width / 2.f, window().height / 2.f);
        menu->addChild(below);
        screen->addChild(menu);
        runScene(screen);
        runFrames(1);
    }

    CCAlert* show(AlertType type, int tag) {
        engine::RefPtr<CCAlert> alert =
            CCAlert::create("message", tag, &delegate, type, AlertTextAlign::Left);
        screen->addChild(alert, 10, tag);
        runSeconds(0.3);
        return alert.get();
    }
    engine::Node* button(CCAlert* alert, int tag) {
        return findPath(alert, {CCAlert::kButtonGroupTag, tag});
    }

    RecordingDelegate delegate;
    engine::RefPtr<engine::Layer> screen;
    engine::RefPtr<engine::MenuItem> below;
    int tapsBelow = 0;
};

TEST_F(AlertAnswerTest, CancelIsToldOnceWithTheIdentifierThenTheTagGoesAndThePanelLeaves) {
    CCAlert* alert = show(AlertYesNo, 27);
    tapNode(button(alert, tags::AlertButtons::kCancelTag));
    ASSERT_EQ(delegate.answers.size(), 1u);
    EXPECT_EQ(delegate.answers[0], (RecordingDelegate::Answer{"cancel", 27}));
    // Still on screen while it slides down, but no longer found by its identifier.
    EXPECT_EQ(screen->childByTag(27), nullptr);
    ASSERT_EQ(screen->children().size(), 2u);
    EXPECT_EQ(screen->children().back()->tag(), -1);
    runSeconds(0.1);
    ASSERT_EQ(screen->children().size(), 2u);
    runSeconds(0.1);
    EXPECT_EQ(screen->children().size(), 1u) << "removed at the end of the 0.2 s slide";
}

TEST_F(AlertAnswerTest, ConfirmIsToldAsOk) {
    CCAlert* alert = show(AlertYesNo, 26);
    tapNode(button(alert, tags::AlertButtons::kOkTag));
    ASSERT_EQ(delegate.answers.size(), 1u);
    EXPECT_EQ(delegate.answers[0], (RecordingDelegate::Answer{"ok", 26}));
}

TEST_F(AlertAnswerTest, OkButtonOfAnOkAlertIsToldAsOk) {
    CCAlert* alert = show(AlertOk, 22);
    tapNode(button(alert, tags::AlertButtons::kOkTag));
    ASSERT_EQ(delegate.answers.size(), 1u);
    EXPECT_EQ(delegate.answers[0], (RecordingDelegate::Answer{"ok", 22}));
}

TEST_F(AlertAnswerTest, ButtonsStayActiveDuringTheSlideDown) {
    CCAlert* alert = show(AlertYesNo, 23);
    engine::Node* cancel = button(alert, tags::AlertButtons::kCancelTag);
    tapNode(cancel);
    tapNode(cancel);
    ASSERT_EQ(delegate.answers.size(), 2u);
    EXPECT_EQ(delegate.answers[1], (RecordingDelegate::Answer{"cancel", -1}));
    runSeconds(0.3);
    EXPECT_EQ(screen->children().size(), 1u);
}

TEST_F(AlertAnswerTest, AnItemOfAnotherTagGivesNoAnswerButStillClosesTheAlert) {
    CCAlert* alert = show(AlertYesNo, 26);
    engine::RefPtr<engine::MenuItem> other = engine::MenuItem::create();
    other->setTag(5);
    alert->alertFunc(other.get());
    EXPECT_TRUE(delegate.answers.empty());
    EXPECT_EQ(alert->tag(), -1);
    runSeconds(0.25);
    EXPECT_EQ(screen->children().size(), 1u);
}

TEST_F(AlertAnswerTest, EveryTouchIsSwallowedWhileTheAlertShows) {
    tap({20.f, 20.f});
    ASSERT_EQ(tapsBelow, 1) << "the screen below takes taps before the alert";
    CCAlert* alert = show(AlertYesNo, 26);
    ASSERT_NE(alert->touchListener, nullptr);
    EXPECT_TRUE(alert->touchListener->swallowsTouches());
    for (const engine::Vec2 at :
         {engine::Vec2{20.f, 20.f}, engine::Vec2{320.f, 1000.f}, engine::Vec2{320.f, 568.f}}) {
        tap(at);
    }
    EXPECT_EQ(tapsBelow, 1);
    EXPECT_TRUE(delegate.answers.empty());

    tapNode(button(alert, tags::AlertButtons::kOkTag));
    runSeconds(0.25);
    tap({20.f, 20.f});
    EXPECT_EQ(tapsBelow, 2) << "the screen takes taps again once the alert is gone";
}

TEST_F(AlertAnswerTest, ListenerIsRegisteredOnEnterAndDroppedOnExit) {
    engine::RefPtr<CCAlert> alert =
        CCAlert::create("message", 26, &delegate, AlertYesNo, AlertTextAlign::Left);
    EXPECT_EQ(alert->touchListener, nullptr);
    screen->addChild(alert);
    ASSERT_NE(alert->touchListener, nullptr);
    ASSERT_EQ(alert->touchListeners().size(), 1u);
    EXPECT_EQ(alert->touchListeners().front(), alert->touchListener);
    alert->removeFromParent();
    EXPECT_EQ(alert->touchListener, nullptr);
    EXPECT_TRUE(alert->touchListeners().empty());
}

}  // namespace
