// A screen on its way out takes no taps. Its buttons stay on screen for the
// 0.3 s slide; a tap on one of them would act for a screen that is gone: a
// level of stage -1 or 5 (or a locked level of the next stage) from a stage
// page sliding away, a second board or level screen, a stage page over the
// main menu, a replay after home.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "puzzle/Board.h"
#include "tests/screens/flow/FlowFixture.h"
#include "tests/support/NamedCase.h"

namespace flowtest {
namespace {

using test_support::PrintTo;

constexpr int kPlayButtonTag = 8;
constexpr int kHelpButtonTag = 13;

class LeavingScreenTest : public FlowTest {
  protected:
    // What a tap could change: the screens in place (tags), the level in the
    // record, whether the main menu takes taps, the sounds played.
    struct State {
        std::vector<int> screens;
        int stage = 0;
        int level = 0;
        bool mainMenuEnabled = false;
        std::vector<std::string> sounds;
        bool operator==(const State&) const = default;
    };
    State state() {
        State s;
        for (const auto& node : layer().children()) {
            if (node->tag() != StartLayer::kLeavingTag) {
                s.screens.push_back(node->tag());
            }
        }
        s.stage = player().curStage;
        s.level = player().curLevel;
        s.mainMenuEnabled = menu(StartLayer::kMainMenuTag)->isEnabled();
        s.sounds = soundsSinceMark();
        return s;
    }

    // The level button of `level` on a stage page.
    static engine::MenuItem* levelButton(const engine::Node* page, int level) {
        if (page == nullptr) {
            return nullptr;
        }
        for (const auto& node : page->children()) {
            auto* item = dynamic_cast<engine::MenuItem*>(node.get());
            if (item != nullptr && item->tag() == level && pictureOf(item) == "cel_12.png") {
                return item;
            }
            if (engine::MenuItem* found = levelButton(node.get(), level)) {
                return found;
            }
        }
        return nullptr;
    }
    // Plays `level` of stage 1 and solves it, then waits for the panel.
    void solveAndWaitForThePanel(int level) {
        startLevel(0, level);
        std::copy(std::begin(blockIconInsertType), std::end(blockIconInsertType),
                  std::begin(blockIconInputType));
        ASSERT_TRUE(board()->CheckSolve());
        runSeconds(1.6);
    }

  public:
    // Ways to send a screen on its way out; each returns a button of it.
    engine::MenuItem* stagePageAfterTheBackKey() {
        openLevelScreen();
        engine::Node* page = child(StartLayer::kStagePageTag);
        pressBack();
        return levelButton(page, 0);
    }
    engine::MenuItem* levelScreenAfterItsMenuButton() {
        openLevelScreen();
        const std::vector<engine::MenuItem*> buttons =
            buttonsOf(child(StartLayer::kLevelScreenTag));  // menu, next, previous
        tapNode(buttons.at(0));
        return buttons.at(1);
    }
    engine::MenuItem* stagePageAfterPaging() {
        solveFirst(0, 3);  // levels 1 to 4 of stage 1 open, only level 1 of stage 2
        openLevelScreen();
        engine::Node* page = child(StartLayer::kStagePageTag);
        tapNode(buttonsOf(child(StartLayer::kLevelScreenTag)).at(1));  // next stage
        return levelButton(page, 2);
    }
    engine::MenuItem* stagePageAfterALevelChoice() {
        solveFirst(0, 2);
        openLevelScreen();
        engine::Node* page = child(StartLayer::kStagePageTag);
        tapNode(levelButton(page, 0));
        return levelButton(page, 1);
    }
    engine::MenuItem* playBarAfterTheTutorialMenu() {
        tapNode(findPath(&layer(), {StartLayer::kMainMenuTag, kHelpButtonTag}));
        runSeconds(0.6);
        engine::MenuItem* menuButton = buttonsOf(menu(StartLayer::kPlayBarTag)).at(0);
        tapNode(menuButton);
        runSeconds(0.2);  // the main menu is on screen again, the bar still leaving
        tapNode(findPath(&layer(), {StartLayer::kMainMenuTag, kPlayButtonTag}));
        return menuButton;
    }
    engine::MenuItem* pausePanelAfterHome() {
        startLevel(0, 0);
        tapNode(buttonsOf(menu(StartLayer::kPlayBarTag)).at(0));
        runSeconds(0.55);
        const std::vector<engine::MenuItem*> buttons =
            buttonsOf(child(StartLayer::kPauseTag));  // play, home, replay
        tapNode(buttons.at(1));
        return buttons.at(2);
    }
    engine::MenuItem* completionPanelAfterHome() {
        solveAndWaitForThePanel(3);
        const std::vector<engine::MenuItem*> buttons =
            buttonsOf(child(StartLayer::kCompletionTag));  // next, home, replay
        tapNode(buttons.at(1));
        return buttons.at(0);
    }
};

struct LeaveCase {
    const char* name;
    engine::MenuItem* (LeavingScreenTest::*leave)();
};

class LeavingScreenCaseTest : public LeavingScreenTest,
                              public testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingScreenCaseTest, ButtonOfTheLeavingScreenDoesNothing) {
    engine::MenuItem* button = (this->*GetParam().leave)();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->parent(), nullptr);
    ASSERT_EQ(button->parent()->tag(), StartLayer::kLeavingTag) << "the screen is not leaving";
    markSounds();
    const State before = state();
    tapNode(button);
    EXPECT_EQ(state(), before);
    runSeconds(0.5);
    EXPECT_EQ(leavingGroups(), 0) << "the screen went when its slide ended";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LeavingScreenCaseTest,
    testing::Values(
        LeaveCase{"StagePageAfterTheBackKey", &LeavingScreenTest::stagePageAfterTheBackKey},
        LeaveCase{"LevelScreenAfterItsMenuButton",
                  &LeavingScreenTest::levelScreenAfterItsMenuButton},
        LeaveCase{"StagePageAfterPaging", &LeavingScreenTest::stagePageAfterPaging},
        LeaveCase{"StagePageAfterALevelChoice", &LeavingScreenTest::stagePageAfterALevelChoice},
        LeaveCase{"PlayBarAfterTheTutorialMenu", &LeavingScreenTest::playBarAfterTheTutorialMenu},
        LeaveCase{"PausePanelAfterHome", &LeavingScreenTest::pausePanelAfterHome},
        LeaveCase{"CompletionPanelAfterHome", &LeavingScreenTest::completionPanelAfterHome}),
    test_support::CaseName{});

}  // namespace
}  // namespace flowtest
