// Hints: arming and cancelling, spending one on the board, running out, the
// rewarded-video offer after "no more hints", and the reward itself (also
// when no play bar or no hint button is shown).
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "puzzle/Board.h"
#include "screens/Tags.h"
#include "tests/screens/flow/FlowFixture.h"
#include "tests/support/NamedCase.h"

namespace flowtest {
namespace {

using test_support::PrintTo;

class HintTest : public FlowTest {
  protected:
    // The hint count as the progress file holds it (bytes 12..15, little-endian).
    std::int32_t savedHints() const {
        std::ifstream in(dataFolder().file("pexiro.dat"), std::ios::binary);
        const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
        if (bytes.size() != 228u) {
            ADD_FAILURE() << "progress file has " << bytes.size() << " bytes";
            return -1;
        }
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[12]) |
                                         static_cast<std::uint32_t>(bytes[13]) << 8 |
                                         static_cast<std::uint32_t>(bytes[14]) << 16 |
                                         static_cast<std::uint32_t>(bytes[15]) << 24);
    }
    // The first colour cell of the board.
    engine::Node* firstCell() const {
        engine::Menu* cells = boardCells();
        if (cells == nullptr) {
            return nullptr;
        }
        for (const engine::RefPtr<engine::Node>& node : cells->children()) {
            if (dynamic_cast<engine::MenuItem*>(node.get()) != nullptr && node->tag() >= 0) {
                return node.get();
            }
        }
        return nullptr;
    }
    void tapHint() { tapNode(hintButton()); }
    // With no hint left in the first stage: hint, OK on "no more hints", then
    // `answer` on the video offer.
    void answerVideoOffer(int answer) {
        waitForVideos();
        startLevel(0, 0);
        tapHint();
        answerAlert(StartLayer::kAlertNoMoreHint, tags::AlertButtons::kOkTag);
        answerAlert(StartLayer::kAlertAskReward, answer);
    }
    void rewardWatched() {
        host().completeReward();
        runFrames(1);
    }
};

TEST_F(HintTest, ArmedHintIsSpentOnTheNextCell) {
    player().hintCount = 3;
    startLevel(0, 0);
    markSounds();
    tapHint();
    EXPECT_EQ(soundsSinceMark(), std::vector<std::string>{"click.mp3"});
    EXPECT_EQ(layer().hintMode, 1);
    EXPECT_EQ(hintFace()->color(), Palette(0));
    EXPECT_EQ(hintCountText(), "3");

    engine::Node* cell = firstCell();
    ASSERT_NE(cell, nullptr);
    tapNode(cell);
    EXPECT_EQ(player().hintCount, 2);
    EXPECT_EQ(savedHints(), 2);
    EXPECT_EQ(layer().hintMode, 0);
    EXPECT_EQ(hintCountText(), "2");
    EXPECT_EQ(hintFace()->color(), Palette(3));
    EXPECT_EQ(blockIconInputType[cell->tag()], blockIconInsertType[cell->tag()]);
}

TEST_F(HintTest, SecondTapOnTheHintButtonCancelsWithoutSpending) {
    player().hintCount = 2;
    startLevel(0, 0);
    tapHint();
    tapHint();
    EXPECT_EQ(layer().hintMode, 0);
    EXPECT_EQ(hintFace()->color(), Palette(3));
    EXPECT_EQ(hintCountText(), "2");
    EXPECT_EQ(player().hintCount, 2);
    EXPECT_EQ(alertCount(StartLayer::kAlertNoMoreHint), 0);
}

struct NoHintCase {
    const char* name;
    int stage;
    bool videoReady;  // the first 15 s after start the host offers no video
    bool offersVideo;
};

class NoHintTest : public HintTest, public testing::WithParamInterface<NoHintCase> {};

TEST_P(NoHintTest, NoMoreHintsThenTheVideoOfferOnlyInTheFirstStage) {
    const NoHintCase& c = GetParam();
    if (c.videoReady) {
        waitForVideos();
    }
    startLevel(c.stage, 3);
    tapHint();
    EXPECT_EQ(layer().hintMode, 0) << "no hint mode without hints";
    engine::Node* noMore = child(StartLayer::kAlertNoMoreHint);
    ASSERT_NE(noMore, nullptr);
    EXPECT_EQ(noMore->zOrder(), 10);
    EXPECT_EQ(dynamic_cast<CCAlert*>(noMore)->alertType, AlertOk);
    EXPECT_EQ(dynamic_cast<CCAlert*>(noMore)->message, "You have no hints left.");

    answerAlert(StartLayer::kAlertNoMoreHint, tags::AlertButtons::kOkTag);
    engine::Node* ask = child(StartLayer::kAlertAskReward);
    if (!c.offersVideo) {
        EXPECT_EQ(ask, nullptr);
        return;
    }
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->zOrder(), 10);
    EXPECT_EQ(dynamic_cast<CCAlert*>(ask)->alertType, AlertYesNo);
    EXPECT_EQ(dynamic_cast<CCAlert*>(ask)->message, "Watch a short video to get one free hint?");
}

INSTANTIATE_TEST_SUITE_P(Stages, NoHintTest,
                         testing::Values(NoHintCase{"FirstStageWithVideo", 0, true, true},
                                         NoHintCase{"SecondStageWithVideo", 1, true, false},
                                         NoHintCase{"FirstStageBeforeAnyVideo", 0, false, false}),
                         test_support::CaseName{});

TEST_F(HintTest, AcceptedOfferPlaysTheVideoAndItsRewardAddsOneHint) {
    answerVideoOffer(tags::AlertButtons::kOkTag);
    EXPECT_EQ(hostCalls("onCB_ShowReward"), 1);
    EXPECT_EQ(host().overlay(), desktop::OverlayKind::Reward);

    markSounds();
    rewardWatched();
    EXPECT_EQ(player().hintCount, 1);
    EXPECT_EQ(savedHints(), 1);
    EXPECT_EQ(hintCountText(), "1");
    EXPECT_EQ(soundsSinceMark(), std::vector<std::string>{"pop02.mp3"});
    runFrames(30);
    EXPECT_EQ(player().hintCount, 1) << "one watched video gives one hint";
}

TEST_F(HintTest, DeclinedOfferShowsNoVideo) {
    answerVideoOffer(tags::AlertButtons::kCancelTag);
    EXPECT_EQ(hostCalls("onCB_ShowReward"), 0);
    EXPECT_EQ(player().hintCount, 0);
}

TEST_F(HintTest, RewardWithoutAPlayBarStillAddsAndSavesTheHint) {
    player().hintCount = 4;
    rewardWatched();
    EXPECT_EQ(player().hintCount, 5);
    EXPECT_EQ(savedHints(), 5);
    EXPECT_EQ(menu(StartLayer::kPlayBarTag), nullptr);
}

TEST_F(HintTest, RewardDuringTheTutorialStillAddsAndSavesTheHint) {
    startLevel(0, -1);
    ASSERT_NE(menu(StartLayer::kPlayBarTag), nullptr);
    ASSERT_EQ(hintButton(), nullptr);
    rewardWatched();
    EXPECT_EQ(player().hintCount, 1);
    EXPECT_EQ(savedHints(), 1);
}

TEST_F(HintTest, RewardWhilePausedUpdatesTheDisabledBar) {
    startLevel(0, 0);
    layer().menuCallbackPause(nullptr);
    rewardWatched();
    EXPECT_EQ(hintCountText(), "1");
}

}  // namespace
}  // namespace flowtest
