// The focus ring over the main layer's buttons: where the first key puts it
// on each screen, how arrows and Tab move it, what it never reaches (buttons
// under an alert, a screen sliding away), Activate as a tap, the page, hint
// and pause keys, the ring gone after a tap with the tree as before, and the
// key help panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/TableView.h"
#include "host/desktop/dump/JsonWriter.h"
#include "host/desktop/dump/NodeDump.h"
#include "screens/KeyHelp.h"
#include "screens/RateAppLayer.h"
#include "screens/Tags.h"
#include "tests/screens/flow/FlowFixture.h"
#include "tests/support/NamedCase.h"

namespace flowtest {
namespace {

using tags::MainMenu;
using test_support::PrintTo;

std::string TreeDump(const engine::Node& root) {
    desktop::JsonWriter out;
    desktop::writeNode(out, root);
    return out.str();
}

class KeyFocusTest : public FlowTest {
  protected:
    using FlowTest::FlowTest;

    void SetUp() override {
        FlowTest::SetUp();
        runSeconds(1.5);  // the rate prompt's check and fade, the logo's fade
    }
    // One key press, then one frame.
    bool press(int keyCode) {
        const bool used = director().keyPressed(keyCode);
        runFrames(1);
        return used;
    }
    engine::MenuItem* focused() { return layer().focus().focused(); }
    // Activate starts the board of `level` of the stage shown.
    void activatePlays(int level) {
        press(engine::kKeyActivate);
        EXPECT_EQ(player().curLevel, level);
        EXPECT_NE(board(), nullptr);
    }
    engine::Node* ring() const { return child(StartLayer::kFocusRingTag); }
    engine::Node* mainButton(int tag) {
        return findPath(&layer(), {StartLayer::kMainMenuTag, tag});
    }
    // The shown button of `level` on the stage page in place, or null.
    engine::Node* levelButton(int level) {
        engine::TableView* list = levelList();
        engine::TableViewCell* row = list != nullptr ? list->cellAtIndex(level / 5) : nullptr;
        return row != nullptr && !row->children().empty() ? row->children()[0]->childByTag(level)
                                                          : nullptr;
    }
    // The button `index` of a panel, after its container.
    engine::Node* panelButton(int panelTag, int index) const {
        const std::vector<engine::MenuItem*> buttons = buttonsOf(child(panelTag));
        return index < static_cast<int>(buttons.size()) ? buttons[static_cast<std::size_t>(index)]
                                                        : nullptr;
    }
    // The level list of the stage page in place.
    engine::TableView* levelList() {
        engine::Node* container =
            findPath(&layer(), {StartLayer::kStagePageTag, tags::ScreenGroup::kContainerTag});
        for (const auto& node : container != nullptr
                                    ? container->children()
                                    : std::vector<engine::RefPtr<engine::Node>>{}) {
            if (auto* list = dynamic_cast<engine::TableView*>(node.get())) {
                return list;
            }
        }
        return nullptr;
    }
};

// ---- where the ring starts ---------------------------------------------------------------

TEST_F(KeyFocusTest, NoRingUntilANavigationKey) {
    EXPECT_EQ(ring(), nullptr);
    EXPECT_FALSE(press(engine::kKeyOther));
    EXPECT_EQ(ring(), nullptr);
    EXPECT_TRUE(press(engine::kKeyDown));
    ASSERT_NE(ring(), nullptr);
    // The first key shows the ring on the default button without moving it.
    EXPECT_EQ(focused(), mainButton(MainMenu::kPlayTag));
}

TEST_F(KeyFocusTest, RingFramesItsButtonInTheTextColour) {
    press(engine::kKeyNext);
    engine::Node* play = mainButton(MainMenu::kPlayTag);
    ASSERT_NE(ring(), nullptr);
    const engine::Rect button = play->worldBoundingBox();
    const engine::Rect frame = ring()->worldBoundingBox();
    EXPECT_LT(frame.minX(), button.minX());
    EXPECT_GT(frame.maxX(), button.maxX());
    EXPECT_LT(frame.minY(), button.minY());
    EXPECT_GT(frame.maxY(), button.maxY());
    EXPECT_EQ(ring()->color(), kDayText);
    // Night: the scheme's other text colour, still around the focused button.
    press(engine::kKeyPrevious);
    press(engine::kKeyPrevious);
    press(engine::kKeyPrevious);
    ASSERT_EQ(focused(), mainButton(MainMenu::kDayNightTag));
    press(engine::kKeyActivate);
    EXPECT_TRUE(player().nightMode);
    EXPECT_EQ(ring()->color(), kNightText);
}

enum class Screen { MainMenu, LevelList, Alert, RatePrompt, Pause, Completion, Tutorial };

struct DefaultCase {
    const char* name;
    Screen screen;
};

class KeyFocusDefaults : public KeyFocusTest, public testing::WithParamInterface<DefaultCase> {
  protected:
    // Brings the screen up; returns the button the ring should start on.
    engine::Node* bringUp(Screen screen) {
        switch (screen) {
            case Screen::MainMenu:
                return mainButton(MainMenu::kPlayTag);
            case Screen::LevelList:
                solveFirst(0, 23);
                openLevelScreen();
                return levelButton(23);
            case Screen::Alert:
                tapNode(mainButton(MainMenu::kMoreGamesTag));
                runSeconds(0.4);
                return findPath(&layer(), {StartLayer::kAlertMoreGames, CCAlert::kButtonGroupTag,
                                           tags::AlertButtons::kOkTag});
            case Screen::RatePrompt: {
                // A start at which the prompt is due.
                settings().setInteger(RateAppLayer::kRateTimeKey, 1);
                engine::RefPtr<RateAppLayer> rate = RateAppLayer::create();
                RateAppLayer* shown = rate.get();
                layer().addChild(rate, 1);
                runSeconds(0.7);
                return findPath(shown, {RateAppLayer::kPromptTag, CCAlert::kButtonGroupTag,
                                        tags::AlertButtons::kOkTag});
            }
            case Screen::Pause:
                startLevel(0, 0);
                layer().menuCallbackPause(nullptr);
                runSeconds(0.6);
                return panelButton(StartLayer::kPauseTag, 0);
            case Screen::Tutorial: {
                tapNode(mainButton(MainMenu::kHelpTag));
                runSeconds(1.5);
                engine::Node* panel =
                    findPath(&layer(), {StartLayer::kGameSceneTag, GameScene::kTutorialPanelTag});
                return panel != nullptr ? buttonsOf(panel).back() : nullptr;
            }
            case Screen::Completion:
                startLevel(0, 0);
                board()->SetEnabled(false);  // as a solved board leaves it
                layer().LoadCompletedMenu();
                runSeconds(2.2);
                return findPath(&layer(),
                                {StartLayer::kCompletionTag, tags::CompletionPanel::kNextLevelTag});
        }
        return nullptr;
    }
};

TEST_P(KeyFocusDefaults, FirstKeyLandsOnTheScreensDefault) {
    engine::Node* expected = bringUp(GetParam().screen);
    ASSERT_NE(expected, nullptr);
    press(engine::kKeyRight);
    EXPECT_EQ(focused(), expected);
    EXPECT_NE(ring(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Screens, KeyFocusDefaults,
                         testing::Values(DefaultCase{"MainMenuPlay", Screen::MainMenu},
                                         DefaultCase{"LevelListFirstUnsolved", Screen::LevelList},
                                         DefaultCase{"AlertConfirm", Screen::Alert},
                                         DefaultCase{"RatePromptConfirm", Screen::RatePrompt},
                                         DefaultCase{"PauseResume", Screen::Pause},
                                         DefaultCase{"CompletionNext", Screen::Completion},
                                         DefaultCase{"TutorialNext", Screen::Tutorial}),
                         test_support::CaseName{});

// ---- moving it ----------------------------------------------------------------------------

struct MoveCase {
    const char* name;
    std::vector<int> keys;  // after the first key, which only shows the ring
    int expectedTag;        // a main menu button
};

class KeyFocusMoves : public KeyFocusTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(KeyFocusMoves, MainMenuButtons) {
    press(engine::kKeyNext);
    for (int key : GetParam().keys) {
        press(key);
    }
    EXPECT_EQ(focused(), mainButton(GetParam().expectedTag));
}

// The main menu in reading order: day/night, sound, colour marks, play,
// the board of the day, achievements, more games, help.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyFocusMoves,
    testing::Values(
        MoveCase{"DownFromPlay", {engine::kKeyDown}, MainMenu::kMoreGamesTag},
        MoveCase{"DownThenLeft", {engine::kKeyDown, engine::kKeyLeft}, MainMenu::kAchievementsTag},
        MoveCase{"DownThenUp", {engine::kKeyDown, engine::kKeyUp}, MainMenu::kPlayTag},
        MoveCase{"DownThenRightThenUpReachesTheDailyButtonNearerThanPlay",
                 {engine::kKeyDown, engine::kKeyRight, engine::kKeyUp},
                 MainMenu::kDailyTag},
        MoveCase{"RightFromPlay", {engine::kKeyRight}, MainMenu::kDailyTag},
        MoveCase{
            "UpFromPlayReachesTheCornerNearestAbove", {engine::kKeyUp}, MainMenu::kColourMarksTag},
        MoveCase{"NoButtonFurtherDownStays",
                 {engine::kKeyDown, engine::kKeyDown},
                 MainMenu::kMoreGamesTag},
        MoveCase{"NextInReadingOrder", {engine::kKeyNext}, MainMenu::kDailyTag},
        MoveCase{"NextWrapsAfterTheLast",
                 {engine::kKeyNext, engine::kKeyNext, engine::kKeyNext, engine::kKeyNext,
                  engine::kKeyNext},
                 MainMenu::kDayNightTag},
        MoveCase{"PreviousFromPlay", {engine::kKeyPrevious}, MainMenu::kColourMarksTag}),
    test_support::CaseName{});

TEST_F(KeyFocusTest, OnlyTheAlertsAnswersWhileItIsShown) {
    tapNode(mainButton(MainMenu::kMoreGamesTag));
    runSeconds(0.4);
    engine::Node* answers =
        findPath(&layer(), {StartLayer::kAlertMoreGames, CCAlert::kButtonGroupTag});
    ASSERT_NE(answers, nullptr);
    press(engine::kKeyUp);
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(focused(), nullptr);
        EXPECT_EQ(focused()->parent(), answers) << "key " << i;
        press(i % 2 == 0 ? engine::kKeyNext : engine::kKeyUp);
    }
    // Cancel taps the cancel answer: the alert goes, no store page opens.
    markSounds();
    EXPECT_TRUE(press(engine::kKeyCancel));
    EXPECT_EQ(alertCount(StartLayer::kAlertMoreGames), 0);
    EXPECT_EQ(soundsSinceMark(), std::vector<std::string>{"click.mp3"});
    // While it slides away nothing is reachable, and nothing below is pressed.
    EXPECT_TRUE(ScreenFocus::Reachable(layer()).empty());
    EXPECT_FALSE(press(engine::kKeyActivate));
    runSeconds(0.3);
    // Then the ring is back on the menu's default.
    EXPECT_EQ(focused(), mainButton(MainMenu::kPlayTag));
    EXPECT_EQ(hostCalls("ShowMoreApps"), 0);
}

TEST_F(KeyFocusTest, ActivateTapsTheDefaultWhileTheRingIsHidden) {
    markSounds();
    EXPECT_TRUE(press(engine::kKeyActivate));
    EXPECT_EQ(soundsSinceMark(), std::vector<std::string>{"click.mp3"});
    EXPECT_FALSE(menu(StartLayer::kMainMenuTag)->isEnabled());
    EXPECT_NE(menu(StartLayer::kLevelScreenTag), nullptr);
    EXPECT_EQ(ring(), nullptr);
}

TEST_F(KeyFocusTest, AScreenSlidingAwayIsNeverReached) {
    press(engine::kKeyNext);  // the ring on play
    press(engine::kKeyActivate);
    // The main menu slides away: the ring moves to the level screen at once.
    runFrames(1);
    ASSERT_NE(focused(), nullptr);
    EXPECT_NE(focused()->parent(), menu(StartLayer::kMainMenuTag));
    for (int i = 0; i < 12; ++i) {
        press(engine::kKeyNext);
        for (const engine::Node* node = focused(); node != nullptr; node = node->parent()) {
            EXPECT_NE(node, menu(StartLayer::kMainMenuTag)) << "key " << i;
        }
    }
}

TEST_F(KeyFocusTest, ATapHidesTheRingAndLeavesTheTreeAsBefore) {
    const std::string before = TreeDump(layer());
    press(engine::kKeyDown);
    ASSERT_NE(ring(), nullptr);
    EXPECT_NE(TreeDump(layer()), before);
    tap({5.f, 300.f});  // nothing there
    EXPECT_EQ(ring(), nullptr);
    EXPECT_EQ(TreeDump(layer()), before);
}

TEST_F(KeyFocusTest, APanelStillOutsideTheWindowTakesNoKeys) {
    startLevel(0, 0);
    board()->SetEnabled(false);  // as a solved board leaves it
    layer().LoadCompletedMenu();
    runFrames(1);  // the panel waits a second outside the window
    EXPECT_FALSE(press(engine::kKeyActivate));
    EXPECT_FALSE(press(engine::kKeyDown));
    EXPECT_EQ(player().curLevel, 0);
    runSeconds(2.0);
    EXPECT_TRUE(press(engine::kKeyActivate));
    EXPECT_EQ(player().curLevel, 1);
}

// ---- the level screen ------------------------------------------------------------------------

TEST_F(KeyFocusTest, PageKeysTapTheStageButtons) {
    openLevelScreen();
    markSounds();
    EXPECT_TRUE(press(engine::kKeyPageNext));
    EXPECT_EQ(layer().stageIndex, 1);
    EXPECT_TRUE(press(engine::kKeyPageNext));
    EXPECT_TRUE(press(engine::kKeyPagePrevious));
    EXPECT_EQ(layer().stageIndex, 1);
    EXPECT_EQ(soundsSinceMark(), (std::vector<std::string>{"click.mp3", "click.mp3", "click.mp3"}));
}

TEST_F(KeyFocusTest, TheRingScrollsTheLevelListToItsLevel) {
    solveFirst(0, 50);
    openLevelScreen();
    engine::TableView* list = levelList();
    ASSERT_NE(list, nullptr);
    press(engine::kKeyDown);  // the ring shows on level 50
    ASSERT_NE(focused(), nullptr);
    EXPECT_EQ(focused()->tag(), 49);
    const engine::Rect view = list->worldBoundingBox();
    for (int row = 9; row > 0; --row) {
        press(engine::kKeyUp);
        ASSERT_NE(focused(), nullptr);
        EXPECT_EQ(focused()->tag(), 5 * (row - 1) + 4);
        const engine::Rect box = focused()->worldBoundingBox();
        EXPECT_GE(box.minY(), view.minY() - 0.01f) << "row " << row;
        EXPECT_LE(box.maxY(), view.maxY() + 0.01f) << "row " << row;
    }
    press(engine::kKeyLeft);
    activatePlays(3);
}

TEST_F(KeyFocusTest, ActivatePlaysTheDefaultLevelEvenWhenItHasScrolledAway) {
    solveFirst(0, 45);
    openLevelScreen();
    ASSERT_NE(levelList(), nullptr);
    levelList()->setScrollOffset(0.f);  // as a drag to the top leaves it
    runFrames(1);
    ASSERT_EQ(levelButton(45), nullptr);
    activatePlays(45);
}

TEST_F(KeyFocusTest, LockedLevelsAreNotReached) {
    solveFirst(0, 2);
    openLevelScreen();
    press(engine::kKeyRight);
    ASSERT_NE(focused(), nullptr);
    EXPECT_EQ(focused()->tag(), 2);
    // Levels 4 and 5 are locked: Right and Next pass them by.
    for (int key : {engine::kKeyRight, engine::kKeyNext}) {
        press(key);
        ASSERT_NE(focused(), nullptr);
        EXPECT_TRUE(focused()->isEnabled());
        EXPECT_NE(focused()->tag(), 3);
        EXPECT_NE(focused()->tag(), 4);
        layer().focus().hide();
        press(engine::kKeyRight);  // back on level 3, the default
    }
}

// ---- the play bar --------------------------------------------------------------------------

TEST_F(KeyFocusTest, HintAndPauseKeysTapTheirButtons) {
    player().hintCount = 3;
    startLevel(0, 0);
    EXPECT_TRUE(press(engine::kKeyHint));
    EXPECT_EQ(layer().hintMode, 1);
    EXPECT_TRUE(press(engine::kKeyHint));
    EXPECT_EQ(layer().hintMode, 0);
    EXPECT_TRUE(press(engine::kKeyPause));
    EXPECT_NE(child(StartLayer::kPauseTag), nullptr);
    // Under the pause panel the bar takes no taps: a second Pause does nothing.
    runSeconds(0.6);
    EXPECT_FALSE(press(engine::kKeyPause));
    EXPECT_EQ(countTag(&layer(), StartLayer::kPauseTag), 1);
    // Activate resumes.
    press(engine::kKeyActivate);
    EXPECT_EQ(child(StartLayer::kPauseTag), nullptr);
}

TEST_F(KeyFocusTest, TheTutorialsBarHasNoPauseForTheKey) {
    tapNode(mainButton(MainMenu::kHelpTag));
    runSeconds(0.6);
    EXPECT_FALSE(press(engine::kKeyPause));
    EXPECT_EQ(child(StartLayer::kPauseTag), nullptr);
}

// ---- the key help -----------------------------------------------------------------------------

struct HelpCase {
    const char* name;
    const char* language;
    const char* title;
};

class KeyHelpTest : public KeyFocusTest, public testing::WithParamInterface<HelpCase> {
  protected:
    KeyHelpTest() : KeyFocusTest(screens::test::kPhoneSize, GetParam().language) {}
    std::vector<std::string> texts() {
        std::vector<std::string> found;
        if (engine::Node* panel = child(StartLayer::kKeyHelpTag)) {
            for (const auto& node : panel->children()) {
                if (!textOf(node.get()).empty()) {
                    found.push_back(textOf(node.get()));
                }
            }
        }
        return found;
    }
};

TEST_P(KeyHelpTest, ListsTheKeysInThePlayersLanguageUntilAnyKey) {
    EXPECT_TRUE(press(engine::kKeyHelp));
    const std::vector<std::string> shown = texts();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], GetParam().title);
    // Every line from the table, none missing (a missing key shows itself).
    EXPECT_EQ(shown[1].find("KeyHelp"), std::string::npos) << shown[1];
    EXPECT_EQ(std::count(shown[1].begin(), shown[1].end(), '\n'), key_help::kLineCount - 1);
    // The texts fit on the panel's box.
    engine::Node* panel = child(StartLayer::kKeyHelpTag);
    const engine::Node* box = nullptr;
    for (const auto& node : panel->children()) {
        if (pictureOf(node.get()) == "big_button.png") {
            box = node.get();
        }
    }
    ASSERT_NE(box, nullptr);
    const engine::Rect area = box->worldBoundingBox();
    for (const auto& node : panel->children()) {
        if (!textOf(node.get()).empty()) {
            const engine::Rect text = node->worldBoundingBox();
            EXPECT_GE(text.minX(), area.minX());
            EXPECT_LE(text.maxX(), area.maxX());
            EXPECT_GE(text.minY(), area.minY() + 20.f) << textOf(node.get());
            EXPECT_LE(text.maxY(), area.maxY());
        }
    }
    // The next key only closes it: the main menu stays as it was.
    EXPECT_TRUE(press(engine::kKeyActivate));
    EXPECT_EQ(child(StartLayer::kKeyHelpTag), nullptr);
    EXPECT_TRUE(menu(StartLayer::kMainMenuTag)->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Languages, KeyHelpTest,
                         testing::Values(HelpCase{"English", "en", "Keys and gamepad"},
                                         HelpCase{"Simplified", "zh-Hans", "键盘与手柄"},
                                         HelpCase{"Traditional", "zh-Hant", "鍵盤與手把"}),
                         test_support::CaseName{});

TEST_F(KeyFocusTest, ATapOrTheBackKeyClosesTheHelpAndDoesNothingElse) {
    press(engine::kKeyHelp);
    tapNode(mainButton(MainMenu::kPlayTag));  // under the panel
    EXPECT_EQ(child(StartLayer::kKeyHelpTag), nullptr);
    EXPECT_TRUE(menu(StartLayer::kMainMenuTag)->isEnabled());
    press(engine::kKeyHelp);
    pressBack();
    EXPECT_EQ(child(StartLayer::kKeyHelpTag), nullptr);
    EXPECT_EQ(alertCount(StartLayer::kAlertExit), 0);
}

}  // namespace
}  // namespace flowtest
