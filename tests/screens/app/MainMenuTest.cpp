// The main layer and its main menu: set-up, layout at several window sizes,
// the completion label, the sound and day/night switches, the other buttons,
// the back key and the answers to the main menu's alerts.
#include <gtest/gtest.h>

#include <pexiro/BuildSettings.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Label.h"
#include "screens/CCAlert.h"
#include "screens/StartLayer.h"
#include "screens/Tags.h"
#include "services/LocalizedString.h"
#include "services/Widgets.h"
#include "tests/screens/app/WindowCases.h"
#include "tests/screens/support/ScreenTest.h"
#include "tests/support/NamedCase.h"

namespace {

using screens::test::ScreenTest;
using test_support::PrintTo;

constexpr engine::Color3B kDay{218, 237, 241};
constexpr engine::Color3B kNight{81, 93, 106};

class MainMenuTest : public ScreenTest {
  protected:
    explicit MainMenuTest(engine::Size window = screens::test::kPhoneSize) : ScreenTest(window) {}

    // A new main scene with one StartLayer, as the end of the splash makes it.
    void start() {
        layer = StartLayer::create();
        ASSERT_TRUE(layer);
        runScene(layer);
        runFrames(1);
        mainMenu = dynamic_cast<engine::Menu*>(layer->childByTag(StartLayer::kMainMenuTag));
        ASSERT_NE(mainMenu, nullptr);
    }
    engine::Menu* menu() const { return mainMenu; }
    engine::Node* button(int tag) const {
        return findPath(layer.get(), {StartLayer::kMainMenuTag, tag});
    }
    engine::Node* completedLabel() const {
        return findPath(layer.get(), {StartLayer::kMainMenuTag, 17, 18});
    }
    engine::Color3B background() const {
        const engine::Node* bg = layer->childByTag(StartLayer::kBackgroundTag);
        return bg != nullptr ? bg->color() : engine::Color3B{0, 0, 0};
    }
    int clicksPlayed() const {
        const auto& played = engine::AudioEngine::instance().recentPlayRequests();
        return static_cast<int>(std::count_if(played.begin(), played.end(), [](const auto& p) {
            return p.name == "Data/click.mp3";
        }));
    }
    static std::string text(const char* key) { return LocalizedString::Share()->GetString(key); }
    // Taps the answer button of the layer's alert with identifier `id`.
    void answer(int id, int buttonTag) {
        tapNode(findPath(layer.get(), {id, CCAlert::kButtonGroupTag, buttonTag}));
        runSeconds(0.25);
    }
    void showAlert(int id) {
        layer->addChild(CCAlert::create("test", id, layer.get(), AlertYesNo, AlertTextAlign::Left),
                        10, id);
        runSeconds(0.3);
    }

    engine::RefPtr<StartLayer> layer;
    engine::Menu* mainMenu = nullptr;  // built once, kept by the layer
};

// ---- set-up and layout ---------------------------------------------------------------

TEST_F(MainMenuTest, SetUpReachesTheLayerAddsTheRatePromptAndPaintsTheDayBackground) {
    start();
    EXPECT_EQ(g_pStartLayer, layer.get());
    EXPECT_TRUE(layer->isKeyboardEnabled());
    EXPECT_TRUE(layer->isUpdateScheduled());
    const engine::Node* bg = layer->childByTag(StartLayer::kBackgroundTag);
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->zOrder(), -1);
    EXPECT_EQ(bg->color(), kDay);
    EXPECT_EQ(bg->opacity(), 255);
    EXPECT_EQ(bg->contentSize(), window());
    EXPECT_EQ(bg->position(), (engine::Vec2{0.f, 0.f}));
    EXPECT_EQ(bg->anchorPoint(), (engine::Vec2{0.f, 0.f}));
    const engine::Node* rate = findClass(layer.get(), "RateAppLayer");
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->parent(), layer.get());
    EXPECT_EQ(rate->zOrder(), 1);
    EXPECT_TRUE(menu()->isEnabled());
    EXPECT_EQ(menu()->position(), (engine::Vec2{0.f, 0.f}));
}

TEST_F(MainMenuTest, LayerThatGoesAwayIsNoLongerReachable) {
    start();
    layer->removeFromParent();
    layer = nullptr;
    EXPECT_EQ(g_pStartLayer, nullptr);
}

class MainMenuLayoutTest : public MainMenuTest,
                           public ::testing::WithParamInterface<screens::test::WindowCase> {
  protected:
    MainMenuLayoutTest() : MainMenuTest(GetParam().window) {}
};

TEST_P(MainMenuLayoutTest, ButtonsLogoAndLabelSitWhereTheWindowPutsThem) {
    start();
    const float w = window().width;
    const float h = window().height;
    struct Expected {
        int tag;
        const char* picture;
        engine::Vec2 at;
        bool greyWhenDisabled;
    };
    const Expected buttons[] = {
        {8, "btn_play.png", {w / 2.f, h / 2.f}, true},
        {14, "btn_more.png", {w / 2.f, h / 2.f - 165.f}, true},
        {13, "btn_help.png", {w / 2.f + 142.f, h / 2.f - 165.f}, true},
        {11, "btn_achi.png", {w / 2.f - 142.f, h / 2.f - 165.f}, true},
        {12, "sound_on.png", {w - 60.f, h - 60.f}, false},
        {15, "btn_night.png", {60.f, h - 60.f}, false},
        {16, "btn_marks.png", {w - 60.f, h - 160.f}, false},
        {10, "btn_daily.png", {w - 60.f, h / 2.f}, false},
    };
    for (const Expected& e : buttons) {
        SCOPED_TRACE(e.picture);
        const auto* item = dynamic_cast<const engine::MenuItem*>(button(e.tag));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(pictureOf(item), e.picture);
        EXPECT_EQ(item->position(), e.at);
        EXPECT_TRUE(item->isEnabled());
        if (e.greyWhenDisabled) {
            EXPECT_EQ(item->disabledColor(), (engine::Color3B{200, 200, 200}));
        } else {
            EXPECT_FALSE(item->disabledColor().has_value());
        }
    }
    EXPECT_EQ(button(12)->color(), kNight) << "the sound button wears the day text colour";
    EXPECT_EQ(button(16)->color(), kNight) << "so does the colour-mark switch";

    const engine::Node* container = button(17);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->position(), (engine::Vec2{0.f, 0.f}));
    EXPECT_EQ(container->contentSize(), (engine::Size{})) << "an empty, inert item";
    engine::Node* logo = container->childByTag(17);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(pictureOf(logo), "logo.png");
    EXPECT_EQ(logo->position(), (engine::Vec2{w / 2.f, 2.f * h / 3.f + 100.f}));
    EXPECT_LT(logo->opacity(), 255) << "fading in";
    runSeconds(0.5);
    EXPECT_EQ(logo->opacity(), 255);

    const auto* label = dynamic_cast<const engine::Label*>(completedLabel());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->position(), (engine::Vec2{w / 2.f, h / 2.f - 280.f}));
    EXPECT_EQ(label->fontFile(), "font/Dosis-Bold.ttf");
    EXPECT_EQ(label->fontSize(), 40.f);
    EXPECT_EQ(label->color(), kNight);
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

TEST_P(MainMenuLayoutTest, TheDailyButtonCoversNothingElseOnTheMenu) {
    start();
    runSeconds(0.5);
    const engine::Node* daily = button(10);
    ASSERT_NE(daily, nullptr);
    const engine::Rect own = daily->worldBoundingBox();
    EXPECT_GE(own.minX(), 0.f);
    EXPECT_LE(own.maxX(), window().width);
    std::vector<const engine::Node*> others;
    for (const engine::RefPtr<engine::Node>& child : menu()->children()) {
        if (child.get() != daily && child->tag() != 17) {
            others.push_back(child.get());
        }
    }
    for (const engine::RefPtr<engine::Node>& item : button(17)->children()) {
        others.push_back(item.get());
    }
    ASSERT_EQ(others.size(), 9u);  // seven buttons, the logo and the label
    for (const engine::Node* other : others) {
        SCOPED_TRACE(other->tag());
        EXPECT_FALSE(Overlap(own, other->worldBoundingBox()));
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, MainMenuLayoutTest, screens::test::windowCases(),
                         test_support::CaseName{});

// ---- completion label ---------------------------------------------------------------------

struct CompletedCase {
    const char* name;
    int solvedInOrder[4];  // levels solved from the first, per stage
    const char* shown;
};
class CompletedLabelTest : public MainMenuTest,
                           public ::testing::WithParamInterface<CompletedCase> {};

TEST_P(CompletedLabelTest, ShowsHalfTheLevelsSolvedInOrder) {
    for (int stage = 0; stage < 4; ++stage) {
        for (int level = 0; level < GetParam().solvedInOrder[stage]; ++level) {
            player().levelSolved[stage][level] = 1;
        }
    }
    start();
    EXPECT_EQ(textOf(completedLabel()), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Progress, CompletedLabelTest,
    ::testing::Values(CompletedCase{"Nothing", {0, 0, 0, 0}, "0% completed"},
                      CompletedCase{"ThreeInStageOne", {3, 0, 0, 0}, "1% completed"},
                      CompletedCase{"StageOneAndOneMore", {50, 1, 0, 0}, "25% completed"},
                      CompletedCase{"Everything", {50, 50, 50, 50}, "100% completed"}),
    test_support::CaseName{});

TEST_F(MainMenuTest, BackOnTheMainMenuRefreshesTheLabelAndResetsTheLevel) {
    start();
    player().levelSolved[0][0] = 1;
    player().levelSolved[0][1] = 1;
    player().curLevel = 7;
    const engine::Node* before = completedLabel();
    layer->LoadMainMenu();
    EXPECT_EQ(player().curLevel, 0);
    EXPECT_EQ(completedLabel(), before) << "the label is reused";
    EXPECT_EQ(textOf(completedLabel()), "1% completed");
    EXPECT_EQ(menu()->children().size(), 9u) << "the menu is not built twice";
}

// A string table whose "TotalCompleted" is no one-integer format, or missing.
struct TableCase {
    const char* name;
    const char* table;
    const char* shown;
};
class OtherCompletedFormatTest : public MainMenuTest,
                                 public ::testing::WithParamInterface<TableCase> {
  protected:
    void useStringTable(const std::string& table) {
        const std::string folder = dataFolder().path() + "/strings";
        dataFolder().write("strings/StringEN.txt", table);
        // The start-up search order with the test's folder ahead of "Data".
        engine::FileUtils::resetInstance();
        engine::FileUtils& fresh = engine::FileUtils::instance();
        fresh.setResourceRoot(screens::test::resourceRoot());
        fresh.addSearchPath(folder);
        fresh.addSearchPath("Data");
        ASSERT_TRUE(fresh.setArchive("Resources.zip", pexiro::settings::kArchivePassword));
        fresh.addSearchPath("Data/EN");
        fresh.setWritablePath(dataFolder().path());
        LocalizedString::Create();
    }
};

TEST_P(OtherCompletedFormatTest, ShowsTheTextOrTheNumberAlone) {
    useStringTable(GetParam().table);
    for (int level = 0; level < 10; ++level) {
        player().levelSolved[1][level] = 1;
    }
    start();
    EXPECT_EQ(textOf(completedLabel()), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, OtherCompletedFormatTest,
    ::testing::Values(
        // Conversions that are not exactly one integer: the number alone.
        TableCase{"UnsafeFormat", "TotalCompleted=%s of %d done %n\n", "5"},
        // No conversion at all: printed as it is, also the key of a missing text.
        TableCase{"TextWithoutConversion", "TotalCompleted=Keep going\n", "Keep going"},
        TableCase{"MissingKey", "Other=1\n", "TotalCompleted"}),
    test_support::CaseName{});

// ---- sound and day/night ---------------------------------------------------------------

TEST_F(MainMenuTest, SoundButtonSwitchesBothVolumesWhateverTheEffectsVolumeWas) {
    start();
    SetSfxVol(0.3f);
    tapNode(button(12));
    EXPECT_EQ(pictureOf(button(12)), "sound_off.png");
    EXPECT_EQ(GetMusVol(), 0.f);
    EXPECT_EQ(GetSfxVol(), 0.f);
    EXPECT_EQ(button(12)->color(), kNight);
    const int clicksWhileMuted = clicksPlayed();

    tapNode(button(12));
    EXPECT_EQ(pictureOf(button(12)), "sound_on.png");
    EXPECT_EQ(GetMusVol(), 1.f);
    EXPECT_EQ(GetSfxVol(), 1.f);
    EXPECT_EQ(clicksPlayed(), clicksWhileMuted + 1) << "the click comes after the switch";
}

TEST_F(MainMenuTest, DayNightButtonSwapsTheSchemeAndBackAgain) {
    start();
    tapNode(button(15));
    EXPECT_TRUE(player().nightMode);
    EXPECT_EQ(pictureOf(button(15)), "btn_day.png");
    EXPECT_EQ(background(), kNight);
    EXPECT_EQ(completedLabel()->color(), kDay);
    EXPECT_EQ(button(12)->color(), kDay);
    EXPECT_EQ(button(16)->color(), kDay);
    EXPECT_EQ(countTag(layer.get(), StartLayer::kBackgroundTag), 1);

    tapNode(button(15));
    EXPECT_FALSE(player().nightMode);
    EXPECT_EQ(pictureOf(button(15)), "btn_night.png");
    EXPECT_EQ(background(), kDay);
    EXPECT_EQ(completedLabel()->color(), kNight);
    EXPECT_EQ(button(12)->color(), kNight);
    EXPECT_EQ(button(16)->color(), kNight);
    EXPECT_EQ(countTag(layer.get(), StartLayer::kBackgroundTag), 1);
}

// ---- colour marks -----------------------------------------------------------------------

// Every tag used anywhere in the subtree below `node`, the node's own included.
void CollectTags(const engine::Node& node, std::vector<int>& tags) {
    tags.push_back(node.tag());
    for (const engine::RefPtr<engine::Node>& child : node.children()) {
        CollectTags(*child, tags);
    }
}

TEST_F(MainMenuTest, ColourMarkSwitchHasATagNoOtherMainMenuNodeUses) {
    start();
    std::vector<int> tags;
    for (const engine::RefPtr<engine::Node>& child : menu()->children()) {
        CollectTags(*child, tags);
    }
    EXPECT_EQ(std::count(tags.begin(), tags.end(), 16), 1);
}

TEST_F(MainMenuTest, ColourMarkSwitchKeepsItsStateInTheSettingsStoreAndShowsIt) {
    start();
    EXPECT_FALSE(settings().entries().contains("colour_marks")) << "nothing stored until a tap";
    const int clicks = clicksPlayed();
    tapNode(button(16));
    EXPECT_EQ(settings().getInteger("colour_marks", -1), 1);
    EXPECT_EQ(pictureOf(button(16)), "btn_marks_on.png");
    EXPECT_EQ(button(16)->color(), kNight);
    EXPECT_EQ(clicksPlayed(), clicks + 1);

    tapNode(button(16));
    EXPECT_EQ(settings().getInteger("colour_marks", -1), 0);
    EXPECT_EQ(pictureOf(button(16)), "btn_marks.png");
    EXPECT_EQ(clicksPlayed(), clicks + 2);
}

struct StoredMarksCase {
    const char* name;
    const char* settingsFile;  // empty: no file
    const char* shown;
};
class StoredColourMarksTest : public MainMenuTest,
                              public ::testing::WithParamInterface<StoredMarksCase> {};

TEST_P(StoredColourMarksTest, SwitchStartsInTheStoredState) {
    if (*GetParam().settingsFile != '\0') {
        dataFolder().write(engine::SettingsStore::kFileName, GetParam().settingsFile);
    }
    engine::SettingsStore::resetInstance();
    start();
    EXPECT_EQ(pictureOf(button(16)), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Stored, StoredColourMarksTest,
    ::testing::Values(StoredMarksCase{"Missing", "", "btn_marks.png"},
                      StoredMarksCase{"On", "colour_marks=1\n", "btn_marks_on.png"},
                      StoredMarksCase{"Off", "colour_marks=0\n", "btn_marks.png"},
                      StoredMarksCase{"OtherValueIsOff", "colour_marks=7\n", "btn_marks.png"},
                      StoredMarksCase{"DamagedFileIsOff", "colour_marks=x1\n", "btn_marks.png"}),
    test_support::CaseName{});

// ---- the other buttons -------------------------------------------------------------------

TEST_F(MainMenuTest, PlayOpensTheLevelScreenOnTheFirstStage) {
    start();
    player().curStage = 2;
    tapNode(button(8));
    EXPECT_FALSE(menu()->isEnabled());
    ASSERT_NE(layer->childByTag(StartLayer::kLevelScreenTag), nullptr);
    EXPECT_EQ(layer->stageIndex, 0);
    runSeconds(0.3);
    EXPECT_EQ(menu()->position(), (engine::Vec2{-window().width, 0.f}));
}

TEST_F(MainMenuTest, HelpStartsTheTutorialOnItsFirstBoard) {
    start();
    tapNode(button(13));
    EXPECT_FALSE(menu()->isEnabled());
    EXPECT_EQ(player().curLevel, -1);
    const engine::Node* board = layer->childByTag(StartLayer::kGameSceneTag);
    ASSERT_NE(board, nullptr);
    EXPECT_STREQ(board->className(), "GameScene");
    EXPECT_EQ(board->zOrder(), 0);
    EXPECT_NE(layer->childByTag(StartLayer::kPlayBarTag), nullptr);
    runSeconds(0.3);
    EXPECT_EQ(menu()->position(), (engine::Vec2{-window().width, 0.f}));
}

TEST_F(MainMenuTest, AchievementsButtonOpensTheHostsView) {
    start();
    const int clicks = clicksPlayed();
    tapNode(button(11));
    EXPECT_EQ(host().calls().timesCalled("onShowAchievement"), 1);
    EXPECT_EQ(host().overlay(), desktop::OverlayKind::Achievements);
    EXPECT_EQ(clicksPlayed(), clicks + 1);
}

TEST_F(MainMenuTest, MoreGamesAsksFirstAndOkOpensTheDevelopersPage) {
    start();
    tapNode(button(14));
    auto* alert = dynamic_cast<CCAlert*>(layer->childByTag(StartLayer::kAlertMoreGames));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->zOrder(), 0);
    EXPECT_EQ(alert->message, text("msg_moregames"));
    EXPECT_EQ(alert->alertType, AlertYesNo);
    runSeconds(0.3);
    answer(StartLayer::kAlertMoreGames, tags::AlertButtons::kOkTag);
    ASSERT_EQ(host().openedUrls().size(), 1u);
    EXPECT_NE(host().openedUrls()[0].find(pexiro::settings::kDeveloperId), std::string::npos);
}

TEST_F(MainMenuTest, CancelledAlertsDoNothingButClick) {
    start();
    tapNode(button(14));
    runSeconds(0.3);
    const int clicks = clicksPlayed();
    answer(StartLayer::kAlertMoreGames, tags::AlertButtons::kCancelTag);
    EXPECT_TRUE(host().openedUrls().empty());
    EXPECT_EQ(clicksPlayed(), clicks + 1);
    EXPECT_EQ(layer->childByTag(StartLayer::kAlertMoreGames), nullptr);
}

// ---- back key ----------------------------------------------------------------------------

TEST_F(MainMenuTest, BackKeyAsksToLeaveOnceAndOkEndsTheApplication) {
    start();
    pressBack();
    auto* alert = dynamic_cast<CCAlert*>(layer->childByTag(StartLayer::kAlertExit));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message, text("MsgExit"));
    EXPECT_EQ(alert->zOrder(), 0);
    pressBack();
    pressBack();
    EXPECT_EQ(countTag(layer.get(), StartLayer::kAlertExit), 1);
    runSeconds(0.3);
    EXPECT_FALSE(director().hasEnded());
    answer(StartLayer::kAlertExit, tags::AlertButtons::kOkTag);
    EXPECT_TRUE(director().hasEnded());
}

TEST_F(MainMenuTest, CancelledExitAlertCanBeAskedForAgain) {
    start();
    pressBack();
    runSeconds(0.3);
    answer(StartLayer::kAlertExit, tags::AlertButtons::kCancelTag);
    EXPECT_FALSE(director().hasEnded());
    EXPECT_EQ(layer->childByTag(StartLayer::kAlertExit), nullptr);
    pressBack();
    EXPECT_NE(layer->childByTag(StartLayer::kAlertExit), nullptr);
}

TEST_F(MainMenuTest, BackKeyOverTheMoreGamesAlertShowsTheExitAlertAboveIt) {
    start();
    tapNode(button(14));
    pressBack();
    std::vector<int> alertsInDrawOrder;
    for (const engine::RefPtr<engine::Node>& child : layer->children()) {
        if (dynamic_cast<const CCAlert*>(child.get()) != nullptr) {
            alertsInDrawOrder.push_back(child->tag());
        }
    }
    EXPECT_EQ(alertsInDrawOrder,
              (std::vector<int>{StartLayer::kAlertMoreGames, StartLayer::kAlertExit}));
}

TEST_F(MainMenuTest, BackKeyOnTheLevelScreenReturnsToTheMainMenu) {
    start();
    tapNode(button(8));
    runSeconds(0.3);
    player().curLevel = 4;
    pressBack();
    EXPECT_EQ(layer->childByTag(StartLayer::kAlertExit), nullptr);
    EXPECT_EQ(layer->childByTag(StartLayer::kLevelScreenTag), nullptr) << "leaving";
    runSeconds(0.3);
    EXPECT_TRUE(menu()->isEnabled());
    EXPECT_EQ(menu()->position(), (engine::Vec2{0.f, 0.f}));
    EXPECT_EQ(player().curLevel, 0);
}

TEST_F(MainMenuTest, BackKeyDuringThePuzzleDoesNothing) {
    start();
    tapNode(button(13));
    runSeconds(0.3);
    const std::size_t children = layer->children().size();
    pressBack();
    EXPECT_EQ(layer->children().size(), children);
    EXPECT_EQ(layer->childByTag(StartLayer::kAlertExit), nullptr);
}

TEST_F(MainMenuTest, BackKeyWhileTheMenuSlidesBackAsksNothing) {
    start();
    tapNode(button(8));
    runSeconds(0.3);
    pressBack();
    runSeconds(0.1);
    pressBack();
    EXPECT_EQ(layer->childByTag(StartLayer::kAlertExit), nullptr) << "the menu is not at x 0";
    runSeconds(0.3);
    pressBack();
    EXPECT_NE(layer->childByTag(StartLayer::kAlertExit), nullptr);
}

TEST_F(MainMenuTest, OtherKeysAreIgnored) {
    start();
    director().keyReleased(engine::kKeyBack + 1);
    runFrames(1);
    EXPECT_EQ(layer->childByTag(StartLayer::kAlertExit), nullptr);
}

// ---- the hint alerts' answers -----------------------------------------------------------

TEST_F(MainMenuTest, OkOnNoMoreHintsOffersTheVideoInTheFirstStageWhenOneIsReady) {
    start();
    clock().advance(20.0);  // past the host's hold on rewarded videos
    showAlert(StartLayer::kAlertNoMoreHint);
    answer(StartLayer::kAlertNoMoreHint, tags::AlertButtons::kOkTag);
    auto* offer = dynamic_cast<CCAlert*>(layer->childByTag(StartLayer::kAlertAskReward));
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->message, text("askReward"));
    runSeconds(0.3);
    answer(StartLayer::kAlertAskReward, tags::AlertButtons::kOkTag);
    EXPECT_EQ(host().overlay(), desktop::OverlayKind::Reward);
}

TEST_F(MainMenuTest, OkOnNoMoreHintsOffersNothingInLaterStages) {
    start();
    clock().advance(20.0);
    player().curStage = 1;
    showAlert(StartLayer::kAlertNoMoreHint);
    answer(StartLayer::kAlertNoMoreHint, tags::AlertButtons::kOkTag);
    EXPECT_EQ(layer->childByTag(StartLayer::kAlertAskReward), nullptr);
}

}  // namespace
