// The completion panel: percentages and the five achievement reports, the
// layout and entrance at several window sizes, the advertising step (the
// interstitial's cool-down against the rewarded-video offer), and the ways
// on: next level across a stage end and after the last level, replay, home.
#include <gtest/gtest.h>

#include <pexiro/BuildSettings.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/render/Label.h"
#include "engine/render/NinePatch.h"
#include "puzzle/Board.h"
#include "screens/Tags.h"
#include "tests/screens/flow/FlowFixture.h"
#include "tests/support/NamedCase.h"

namespace flowtest {
namespace {

using test_support::PrintTo;

constexpr int kNextLevelTag = 9;

struct Report {
    int value;
    std::string id;
    bool operator==(const Report&) const = default;
};

std::vector<Report> Reports(int s1, int s2, int s3, int s4, int all) {
    namespace settings = pexiro::settings;
    return {{s1, settings::kAchievementStage[0]},
            {s2, settings::kAchievementStage[1]},
            {s3, settings::kAchievementStage[2]},
            {s4, settings::kAchievementStage[3]},
            {all, settings::kAchievementAll}};
}

class CompletionTest : public FlowTest {
  protected:
    explicit CompletionTest(engine::Size window = screens::test::kPhoneSize) : FlowTest(window) {}

    engine::Node* panel() const { return child(StartLayer::kCompletionTag); }
    engine::Node* container() const {
        return findPath(panel(), {tags::ScreenGroup::kContainerTag});
    }
    std::string line(int index) const {
        return textOf(container()->children().at(static_cast<std::size_t>(index) + 1).get());
    }
    // The panel's buttons: next level, home, replay, then the video offer.
    std::vector<engine::MenuItem*> panelButtons() const { return buttonsOf(panel()); }
    engine::MenuItem* videoOffer() const {
        const std::vector<engine::MenuItem*> buttons = panelButtons();
        return buttons.size() > 3 ? buttons[3] : nullptr;
    }

    // Plays `level` of `stage` and solves it as the player would: every
    // colour cell gets its solution colour and the board checks.
    void solve(int stage, int level) {
        startLevel(stage, level);
        std::copy(std::begin(blockIconInsertType), std::end(blockIconInsertType),
                  std::begin(blockIconInputType));
        ASSERT_TRUE(board()->CheckSolve());
        ASSERT_NE(panel(), nullptr);
    }
    // The values and identifiers of the achievement reports so far, in order
    // (a report repeated in a row counts each time).
    std::vector<Report> reports() {
        EXPECT_EQ(host().calls().droppedCalls(), 0) << "host call log overflowed";
        std::vector<Report> sent;
        for (const desktop::HostCallRecord& call : host().calls().records()) {
            if (call.name == "onReportAchievement") {
                EXPECT_EQ(std::get<std::int32_t>(call.args.at(2)), 1);
                sent.insert(sent.end(), static_cast<std::size_t>(call.times),
                            Report{std::get<std::int32_t>(call.args.at(0)),
                                   std::get<std::string>(call.args.at(1))});
            }
        }
        return sent;
    }
};

// ---- percentages and reports ---------------------------------------------------------

struct PercentCase {
    const char* name;
    int stage;
    int level;
    int solvedInStage;     // leading solved levels of the stage before the solve
    int solvedFirstStage;  // leading solved levels of stage 1 (when another stage is played)
    const char* stageLine;
    const char* overallLine;
    std::vector<Report> reports;
};

class CompletionPercentTest : public CompletionTest,
                              public testing::WithParamInterface<PercentCase> {};

TEST_P(CompletionPercentTest, PanelShowsPercentagesAndReportsFiveAchievements) {
    const PercentCase& c = GetParam();
    solveFirst(0, c.solvedFirstStage);
    solveFirst(c.stage, c.solvedInStage);
    solve(c.stage, c.level);
    EXPECT_EQ(line(0), "Well done!");
    EXPECT_EQ(line(1), c.stageLine);
    EXPECT_EQ(line(2), c.overallLine);
    EXPECT_EQ(reports(), c.reports);
}

INSTANTIATE_TEST_SUITE_P(
    Progress, CompletionPercentTest,
    testing::Values(PercentCase{"SeventhOfStageOne", 0, 6, 6, 0, "Easy: 14% completed",
                                "All levels: 3% completed", Reports(14, 0, 0, 0, 3)},
                    PercentCase{"ReplayOfASolvedLevel", 0, 2, 10, 10, "Easy: 20% completed",
                                "All levels: 5% completed", Reports(20, 0, 0, 0, 5)},
                    PercentCase{"LastOfStageTwo", 1, 49, 49, 50, "Medium: 100% completed",
                                "All levels: 50% completed", Reports(100, 100, 0, 0, 50)}),
    test_support::CaseName{});

TEST_F(CompletionTest, SolvingAgainSendsTheSameReportsAgain) {
    solveFirst(0, 6);
    solve(0, 6);
    runSeconds(1.6);
    tapNode(panelButtons().at(2));  // replay
    std::copy(std::begin(blockIconInsertType), std::end(blockIconInsertType),
              std::begin(blockIconInputType));
    ASSERT_TRUE(board()->CheckSolve());
    EXPECT_EQ(line(1), "Easy: 14% completed");
    std::vector<Report> twice = Reports(14, 0, 0, 0, 3);
    const std::vector<Report> once = twice;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(reports(), twice);
}

// ---- layout and entrance ---------------------------------------------------------------

class CompletionLayoutTest : public CompletionTest,
                             public testing::WithParamInterface<engine::Size> {
  protected:
    CompletionLayoutTest() : CompletionTest(GetParam()) {}
};

TEST_P(CompletionLayoutTest, PanelWaitsThenSlidesInOverTheDisabledBar) {
    player().nightMode = true;
    markSounds();
    solve(0, 0);
    const std::vector<std::string> sounds = soundsSinceMark();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "finish.mp3"), sounds.end());
    EXPECT_EQ(panel()->position(), engine::Vec2(W(), 0.f));
    EXPECT_EQ(panel()->zOrder(), 0);
    EXPECT_FALSE(menu(StartLayer::kPlayBarTag)->isEnabled());

    ASSERT_EQ(container()->children().size(), 4u);
    auto* veil = dynamic_cast<engine::LayerColor*>(container()->children()[0].get());
    ASSERT_NE(veil, nullptr);
    EXPECT_EQ(veil->color(), (engine::Color3B{81, 93, 106}));
    EXPECT_EQ(veil->opacity(), 200);
    EXPECT_EQ(veil->anchorPoint(), engine::Vec2(0.f, 0.f));
    EXPECT_EQ(veil->contentSize(), window());
    struct Expected {
        float size;
        float y;
        engine::Color3B colour;
    };
    const Expected lines[] = {{60.f, H() - 220.f, Palette(1)},
                              {40.f, H() - 300.f, kNightText},
                              {40.f, H() - 370.f, kNightText}};
    for (int i = 0; i < 3; ++i) {
        auto* label = dynamic_cast<engine::Label*>(
            container()->children()[static_cast<std::size_t>(i) + 1].get());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->fontSize(), lines[i].size);
        EXPECT_EQ(label->position(), engine::Vec2(W() / 2.f, lines[i].y));
        EXPECT_EQ(label->anchorPoint(), engine::Vec2(0.5f, 0.5f));
        EXPECT_EQ(label->color(), lines[i].colour);
    }

    const std::vector<engine::MenuItem*> buttons = panelButtons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0]->tag(), kNextLevelTag);
    EXPECT_EQ(pictureOf(buttons[0]), "btn_play.png");
    EXPECT_EQ(buttons[0]->position(), engine::Vec2(W() / 2.f, H() / 2.f));
    EXPECT_EQ(buttons[0]->disabledColor(), kGrey);
    const engine::Size p = buttons[0]->boundingBox().size;
    const float w = static_cast<float>(static_cast<int>(p.width / 2.f - 10.f));
    EXPECT_EQ(pictureOf(iconOf(buttons[1])), "btn_home.png");
    EXPECT_EQ(faceColour(buttons[1]), Palette(2));
    EXPECT_EQ(buttons[1]->position(), engine::Vec2(W() / 2.f - w / 2.f - 5.f, H() / 2.f - 190.f));
    EXPECT_EQ(pictureOf(iconOf(buttons[2])), "btn_replay.png");
    EXPECT_EQ(faceColour(buttons[2]), Palette(1));
    EXPECT_EQ(buttons[2]->position(), engine::Vec2(W() / 2.f + w / 2.f + 5.f, H() / 2.f - 190.f));
    for (int i = 1; i < 3; ++i) {
        auto* face =
            dynamic_cast<engine::NinePatch*>(buttons[static_cast<std::size_t>(i)]->normalFace());
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->preferredSize(),
                  engine::Size(w, static_cast<float>(static_cast<int>(p.height))));
        EXPECT_FALSE(face->cascadesColor());
        EXPECT_EQ(buttons[static_cast<std::size_t>(i)]->disabledColor(), kGrey);
    }

    runSeconds(0.95);
    EXPECT_EQ(panel()->position(), engine::Vec2(W(), 0.f)) << "it waits 1 s off-screen";
    runSeconds(0.3);
    EXPECT_GT(panel()->position().x, 0.f);
    EXPECT_LT(panel()->position().x, W());
    runSeconds(0.3);
    EXPECT_EQ(panel()->position(), engine::Vec2(0.f, 0.f));
}

INSTANTIATE_TEST_SUITE_P(Windows, CompletionLayoutTest,
                         testing::Values(engine::Size{640.f, 1136.f}, engine::Size{640.f, 1387.f},
                                         engine::Size{852.f, 1136.f}));

// ---- advertising ---------------------------------------------------------------------

struct AdsCase {
    const char* name;
    double secondsAfterStart;
    bool interstitial;
    bool offer;
};

class CompletionAdsTest : public CompletionTest, public testing::WithParamInterface<AdsCase> {};

TEST_P(CompletionAdsTest, InterstitialAfterItsCoolDownElseTheVideoOffer) {
    const AdsCase& c = GetParam();
    runSeconds(c.secondsAfterStart);
    solve(0, 0);
    runSeconds(1.9);
    EXPECT_EQ(hostCalls("onCB_Show"), 0) << "nothing before the panel has arrived";
    EXPECT_EQ(videoOffer(), nullptr);
    runSeconds(0.15);
    EXPECT_EQ(hostCalls("onCB_Show"), c.interstitial ? 1 : 0);
    EXPECT_EQ(host().overlay() == desktop::OverlayKind::Interstitial, c.interstitial);
    ASSERT_EQ(videoOffer() != nullptr, c.offer);
    if (!c.offer) {
        return;
    }
    engine::MenuItem* offer = videoOffer();
    const engine::Size p = panelButtons()[0]->boundingBox().size;
    auto* face = dynamic_cast<engine::NinePatch*>(offer->normalFace());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->pictureName(), "big_button.png");
    EXPECT_EQ(face->preferredSize(),
              engine::Size(static_cast<float>(static_cast<int>(p.width)),
                           static_cast<float>(static_cast<int>(p.height / 2.f + 8.f))));
    EXPECT_FALSE(face->cascadesColor());
    EXPECT_EQ(offer->position(), engine::Vec2(W() / 2.f, H() / 2.f - 340.f));
    EXPECT_EQ(faceColour(offer), Palette(0));
    EXPECT_EQ(offer->disabledColor(), kGrey);
    EXPECT_EQ(pictureOf(iconOf(offer)), "ads_icon.png");
    EXPECT_FLOAT_EQ(iconOf(offer)->scaleX(), 0.7f);
}

INSTANTIATE_TEST_SUITE_P(
    CoolDowns, CompletionAdsTest,
    testing::Values(AdsCase{"TooSoonForEither", 20.0, false, false},
                    AdsCase{"OfferInsideTheInterstitialCoolDown", 60.0, false, true},
                    AdsCase{"OfferLateInTheInterstitialCoolDown", 170.0, false, true},
                    AdsCase{"InterstitialOnceItsCoolDownIsOver", 200.0, true, false}),
    test_support::CaseName{});

TEST_F(CompletionTest, NextCompletionWithinTheCoolDownOffersTheVideoInstead) {
    runSeconds(200.0);
    solve(0, 0);
    runSeconds(2.1);
    ASSERT_EQ(hostCalls("onCB_Show"), 1);
    tapNode(panelButtons().at(0));  // next level
    runSeconds(60.0);
    solve(0, 1);
    runSeconds(2.1);
    EXPECT_EQ(hostCalls("onCB_Show"), 1);
    EXPECT_NE(videoOffer(), nullptr);
}

TEST_F(CompletionTest, TappingTheOfferHidesItAndAsksThenTheRewardAddsAHint) {
    runSeconds(60.0);
    solve(0, 0);
    runSeconds(2.1);
    engine::MenuItem* offer = videoOffer();
    ASSERT_NE(offer, nullptr);
    markSounds();
    tapNode(offer);
    EXPECT_EQ(soundsSinceMark(), std::vector<std::string>{"click.mp3"});
    EXPECT_FALSE(offer->isVisible());
    engine::Node* ask = child(StartLayer::kAlertAskReward);
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->zOrder(), 10);
    answerAlert(StartLayer::kAlertAskReward, tags::AlertButtons::kOkTag);
    EXPECT_EQ(hostCalls("onCB_ShowReward"), 1);
    host().completeReward();
    runFrames(1);
    EXPECT_EQ(player().hintCount, 1);
    EXPECT_EQ(hintCountText(), "1");
    ASSERT_NE(videoOffer(), nullptr);
    EXPECT_FALSE(videoOffer()->isVisible()) << "not offered again on this panel";
}

TEST_F(CompletionTest, AdvertisingStepDoesNotRunOnceThePanelIsGone) {
    runSeconds(60.0);
    solve(0, 0);
    runSeconds(1.2);
    const int asked = hostCalls("onCB_HasReward");
    tapNode(panelButtons().at(0));  // next level while the panel slides in
    runSeconds(3.0);
    EXPECT_EQ(hostCalls("onCB_HasReward"), asked);
    EXPECT_EQ(panel(), nullptr);
}

// ---- the ways on ----------------------------------------------------------------------

struct NextCase {
    const char* name;
    int stage;
    int level;
    int nextStage;
    int nextLevel;
    const char* title;
};

class NextLevelTest : public CompletionTest, public testing::WithParamInterface<NextCase> {};

TEST_P(NextLevelTest, NextLevelStartsTheFollowingBoard) {
    const NextCase& c = GetParam();
    solveFirst(c.stage, c.level);
    solve(c.stage, c.level);
    GameScene* solvedBoard = board();
    layer().hintMode = 1;
    runSeconds(1.6);
    markSounds();
    tapNode(panelButtons().at(0));
    EXPECT_EQ(soundsSinceMark().front(), "click.mp3");
    EXPECT_EQ(player().curStage, c.nextStage);
    EXPECT_EQ(player().curLevel, c.nextLevel);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(leavingGroups(), 0) << "the panel goes at once";
    ASSERT_NE(board(), nullptr);
    EXPECT_NE(board(), solvedBoard);
    EXPECT_TRUE(boardCells()->isEnabled());
    engine::Menu* bar = menu(StartLayer::kPlayBarTag);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isEnabled());
    EXPECT_EQ(layer().hintMode, 0);
    EXPECT_EQ(textOf(findPath(bar, {tags::ScreenGroup::kContainerTag})->children().back().get()),
              c.title);
}

INSTANTIATE_TEST_SUITE_P(Levels, NextLevelTest,
                         testing::Values(NextCase{"WithinAStage", 0, 6, 0, 7, "Easy - 8"},
                                         NextCase{"AcrossAStageEnd", 1, 49, 2, 0, "Hard - 1"}),
                         test_support::CaseName{});

TEST_F(CompletionTest, NextAfterTheLastLevelReturnsToTheMainMenu) {
    solveFirst(3, 49);
    solve(3, 49);
    runSeconds(1.6);
    engine::Node* leaving = panel();
    tapNode(panelButtons().at(0));
    EXPECT_EQ(player().curStage, 3);
    EXPECT_EQ(player().curLevel, 0);
    EXPECT_EQ(board(), nullptr);
    EXPECT_EQ(menu(StartLayer::kPlayBarTag), nullptr);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(leaving->tag(), StartLayer::kLeavingTag);
    runSeconds(0.35);
    EXPECT_EQ(leavingGroups(), 0);
    EXPECT_EQ(menu(StartLayer::kMainMenuTag)->position(), engine::Vec2(0.f, 0.f));
}

TEST_F(CompletionTest, ReplayStartsTheSameLevelAfresh) {
    solve(0, 3);
    runSeconds(1.6);
    GameScene* solvedBoard = board();
    tapNode(panelButtons().at(2));
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(leavingGroups(), 0);
    ASSERT_NE(board(), nullptr);
    EXPECT_NE(board(), solvedBoard);
    EXPECT_EQ(player().curLevel, 3);
    EXPECT_TRUE(menu(StartLayer::kPlayBarTag)->isEnabled());
    EXPECT_TRUE(std::all_of(std::begin(blockIconInputType), std::end(blockIconInputType),
                            [](int colour) { return colour == -1; }));
}

TEST_F(CompletionTest, HomeSlidesThePanelOutToTheMainMenu) {
    solve(0, 3);
    runSeconds(1.6);
    engine::Node* leaving = panel();
    tapNode(panelButtons().at(1));
    EXPECT_EQ(leaving->tag(), StartLayer::kLeavingTag);
    EXPECT_EQ(board(), nullptr);
    EXPECT_EQ(menu(StartLayer::kPlayBarTag), nullptr);
    runSeconds(0.35);
    EXPECT_EQ(leavingGroups(), 0);
    EXPECT_EQ(menu(StartLayer::kMainMenuTag)->position(), engine::Vec2(0.f, 0.f));
    EXPECT_EQ(player().curLevel, 0);
}

}  // namespace
}  // namespace flowtest
