// The play bar: its title in play and in the tutorial, its layout at several
// window sizes, and the tutorial's menu button.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Label.h"
#include "screens/Tags.h"
#include "tests/screens/flow/FlowFixture.h"
#include "tests/support/NamedCase.h"

namespace flowtest {
namespace {

using test_support::PrintTo;

struct TitleCase {
    const char* name;
    int stage;
    int level;
    const char* title;
};

class PlayBarTest : public FlowTest {
  protected:
    explicit PlayBarTest(engine::Size window = screens::test::kPhoneSize) : FlowTest(window) {}
    engine::Node* barContainer() {
        return findPath(&layer(), {StartLayer::kPlayBarTag, tags::ScreenGroup::kContainerTag});
    }
};

class PlayBarTitleTest : public PlayBarTest, public testing::WithParamInterface<TitleCase> {};

TEST_P(PlayBarTitleTest, TitleNamesTheStageAndLevel) {
    const TitleCase& c = GetParam();
    startLevel(c.stage, c.level);
    engine::Node* container = barContainer();
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->children().size(), 2u);
    EXPECT_EQ(textOf(container->children()[1].get()), c.title);
}

INSTANTIATE_TEST_SUITE_P(Levels, PlayBarTitleTest,
                         testing::Values(TitleCase{"FirstLevel", 0, 0, "Easy - 1"},
                                         TitleCase{"ThirteenthOfStageTwo", 1, 12, "Medium - 13"},
                                         TitleCase{"LastLevel", 3, 49, "Expert - 50"},
                                         TitleCase{"Tutorial", 0, -1, "How to play"},
                                         TitleCase{"SecondTutorialBoard", 2, -3, "How to play"}),
                         test_support::CaseName{});

class PlayBarLayoutTest : public PlayBarTest, public testing::WithParamInterface<engine::Size> {
  protected:
    PlayBarLayoutTest() : PlayBarTest(GetParam()) {}
};

TEST_P(PlayBarLayoutTest, BarSlidesInWithLogoTitlePauseAndHint) {
    player().curStage = 0;
    player().curLevel = 4;
    player().hintCount = 7;
    player().nightMode = true;
    layer().hintMode = 1;
    layer().LoadGameMenu();
    engine::Menu* bar = menu(StartLayer::kPlayBarTag);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->position(), engine::Vec2(W(), 0.f));
    EXPECT_EQ(bar->zOrder(), 0);
    runSeconds(0.15);
    EXPECT_GT(bar->position().x, 0.f);
    EXPECT_LT(bar->position().x, W());
    runSeconds(0.2);
    EXPECT_EQ(bar->position(), engine::Vec2(0.f, 0.f));

    engine::Node* container = barContainer();
    ASSERT_EQ(container->children().size(), 2u);
    engine::Node* logo = container->children()[0].get();
    EXPECT_EQ(pictureOf(logo), "logo.png");
    EXPECT_FLOAT_EQ(logo->scaleX(), 0.8f);
    EXPECT_EQ(logo->position(), engine::Vec2(W() / 2.f, H() - 60.f - T()));
    auto* title = dynamic_cast<engine::Label*>(container->children()[1].get());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->fontSize(), 40.f);
    EXPECT_EQ(title->fontFile(), "font/Dosis-Bold.ttf");
    EXPECT_EQ(title->position(), engine::Vec2(W() / 2.f, H() - 150.f - T()));
    EXPECT_EQ(title->color(), kNightText);

    const std::vector<engine::MenuItem*> buttons = buttonsOf(bar);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(pictureOf(buttons[0]), "small_button.png");
    EXPECT_EQ(pictureOf(iconOf(buttons[0])), "btn_pause.png");
    EXPECT_EQ(buttons[0]->position(), engine::Vec2(60.f, H() - 60.f - T()));
    EXPECT_EQ(faceColour(buttons[0]), Palette(3));

    EXPECT_EQ(buttons[1], hintButton());
    EXPECT_EQ(pictureOf(iconOf(buttons[1])), "btn_hint.png");
    EXPECT_EQ(buttons[1]->position(), engine::Vec2(W() - 60.f, H() - 60.f - T()));
    EXPECT_EQ(layer().hintMode, 0) << "every new bar starts out of hint mode";
    EXPECT_EQ(faceColour(buttons[1]), Palette(3));
    EXPECT_EQ(iconOf(buttons[1])->shownColor(), engine::kWhite);

    auto* count = dynamic_cast<engine::Label*>(findPath(hintFace(), {16}));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), "7");
    EXPECT_EQ(count->fontSize(), 32.f);
    EXPECT_EQ(count->position(), engine::Vec2(54.f, 60.f));
    EXPECT_EQ(count->color(), kDayText) << "the count keeps its colour at night";
}

INSTANTIATE_TEST_SUITE_P(Windows, PlayBarLayoutTest,
                         testing::Values(engine::Size{640.f, 1136.f}, engine::Size{640.f, 1386.f},
                                         engine::Size{852.f, 1136.f}));

TEST_F(PlayBarTest, LoadingTheBarAgainReplacesIt) {
    startLevel(0, 0);
    layer().LoadGameMenu();
    EXPECT_EQ(countTag(&layer(), StartLayer::kPlayBarTag), 1);
}

TEST_F(PlayBarTest, TutorialBarHasOnlyAMenuButtonThatReturnsToTheMainMenu) {
    tapNode(findPath(&layer(), {StartLayer::kMainMenuTag, 13}));  // help
    runSeconds(0.6);
    engine::Menu* bar = menu(StartLayer::kPlayBarTag);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(board(), nullptr);
    const std::vector<engine::MenuItem*> buttons = buttonsOf(bar);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(hintButton(), nullptr);
    EXPECT_EQ(pictureOf(iconOf(buttons[0])), "btn_menu.png");
    EXPECT_EQ(faceColour(buttons[0]), Palette(3));
    EXPECT_EQ(buttons[0]->position(), engine::Vec2(60.f, H() - 60.f - T()));

    markSounds();
    tapNode(buttons[0]);
    EXPECT_EQ(soundsSinceMark().front(), "click.mp3");
    EXPECT_EQ(board(), nullptr) << "the board goes at once";
    EXPECT_EQ(bar->tag(), StartLayer::kLeavingTag) << "the bar itself slides out";
    EXPECT_GT(bar->position().x, 0.f);
    runSeconds(0.35);
    EXPECT_EQ(leavingGroups(), 0);
    EXPECT_EQ(menu(StartLayer::kMainMenuTag)->position(), engine::Vec2(0.f, 0.f));
    EXPECT_EQ(player().curLevel, 0);
}

TEST_F(PlayBarTest, ClosingTheTutorialRemovesBoardAndBarAtOnce) {
    player().curLevel = -1;
    layer().addChild(GameScene::create(), 0, StartLayer::kGameSceneTag);
    layer().LoadGameMenu();
    layer().CloseTutoial();
    EXPECT_EQ(board(), nullptr);
    EXPECT_EQ(menu(StartLayer::kPlayBarTag), nullptr);
    EXPECT_EQ(leavingGroups(), 0);
    EXPECT_EQ(player().curLevel, 0);
}

}  // namespace
}  // namespace flowtest
