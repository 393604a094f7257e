#include "host/desktop/activity/StandInOverlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "tests/support/NamedCase.h"

namespace desktop {
namespace {

using test_support::PrintTo;

constexpr double kFrame = 1.0 / 60.0;

// Runs whole frames at 60 per second until `seconds` have passed, tapping
// once when `tapAt` is reached.
void runFrames(StandInOverlay& overlay, double seconds, std::optional<double> tapAt = {}) {
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    const int tapFrame = tapAt ? static_cast<int>(std::lround(*tapAt / kFrame)) : -1;
    for (int frame = 1; frame <= frames; ++frame) {
        overlay.update(kFrame);
        if (frame == tapFrame) {
            overlay.tap();
        }
    }
}

struct InterstitialCase {
    const char* name;
    std::optional<double> tapAt;
    double lookAt;
    bool stillShown;
};

class InterstitialTimingTest : public testing::TestWithParam<InterstitialCase> {};

TEST_P(InterstitialTimingTest, ShowsTwoSecondsAndATapClosesItAfterOne) {
    StandInOverlay overlay;
    ASSERT_TRUE(overlay.start(OverlayKind::Interstitial));
    runFrames(overlay, GetParam().lookAt, GetParam().tapAt);
    EXPECT_EQ(overlay.active(), GetParam().stillShown);
}

INSTANTIATE_TEST_SUITE_P(
    Timings, InterstitialTimingTest,
    testing::Values(InterstitialCase{"ShownOneFrameBeforeTwoSeconds", {}, 2.0 - kFrame, true},
                    InterstitialCase{"GoneAtTwoSeconds", {}, 2.0, false},
                    InterstitialCase{"TapInTheFirstSecondIsIgnored", 0.5, 1.5, true},
                    InterstitialCase{"TapOneFrameBeforeOneSecondIsIgnored", 1.0 - kFrame, 1.5,
                                     true},
                    InterstitialCase{"TapAtOneSecondCloses", 1.0, 1.0, false},
                    InterstitialCase{"TapAfterOneSecondCloses", 1.5, 1.5, false}),
    test_support::CaseName{});

struct CountdownCase {
    double elapsed;
    int secondsLeft;
};

class RewardCountdownTest : public testing::TestWithParam<CountdownCase> {};

TEST_P(RewardCountdownTest, CountsWholeSecondsDown) {
    StandInOverlay overlay;
    ASSERT_TRUE(overlay.start(OverlayKind::Reward));
    runFrames(overlay, GetParam().elapsed);
    ASSERT_TRUE(overlay.active());
    EXPECT_EQ(overlay.rewardSecondsLeft(), GetParam().secondsLeft);
}

INSTANTIATE_TEST_SUITE_P(Seconds, RewardCountdownTest,
                         testing::Values(CountdownCase{0.0, 5}, CountdownCase{0.5, 5},
                                         CountdownCase{1.0, 4}, CountdownCase{2.5, 3},
                                         CountdownCase{4.0, 1}, CountdownCase{5.0 - kFrame, 1}));

TEST(StandInOverlay, RewardedVideoEndsAtFiveSecondsAndReportsItOnce) {
    StandInOverlay overlay;
    overlay.start(OverlayKind::Reward);
    int ended = 0;
    for (int frame = 1; frame <= 300; ++frame) {
        overlay.tap();  // a video cannot be skipped
        if (overlay.update(kFrame)) {
            ++ended;
            EXPECT_EQ(frame, 300);
        }
    }
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(overlay.active());
    EXPECT_EQ(overlay.rewardSecondsLeft(), 0);
    EXPECT_FALSE(overlay.update(kFrame));
}

TEST(StandInOverlay, AchievementsStayUntilTapped) {
    StandInOverlay overlay;
    overlay.start(OverlayKind::Achievements);
    runFrames(overlay, 60.0);
    EXPECT_EQ(overlay.kind(), OverlayKind::Achievements);
    overlay.tap();
    EXPECT_FALSE(overlay.active());
}

TEST(StandInOverlay, OnlyOneStandInAtATime) {
    StandInOverlay overlay;
    ASSERT_TRUE(overlay.start(OverlayKind::Reward));
    EXPECT_FALSE(overlay.start(OverlayKind::Interstitial));
    EXPECT_EQ(overlay.kind(), OverlayKind::Reward);
    EXPECT_FALSE(overlay.start(OverlayKind::None));
}

TEST(StandInOverlay, FinishRewardEndsOnlyAVideo) {
    StandInOverlay overlay;
    overlay.start(OverlayKind::Interstitial);
    EXPECT_FALSE(overlay.finishReward());
    EXPECT_EQ(overlay.kind(), OverlayKind::Interstitial);
    runFrames(overlay, 2.0);
    overlay.start(OverlayKind::Reward);
    EXPECT_TRUE(overlay.finishReward());
    EXPECT_FALSE(overlay.active());
}

TEST(StandInOverlay, BadTimeStepsAreIgnored) {
    StandInOverlay overlay;
    overlay.start(OverlayKind::Interstitial);
    for (double step : {-5.0, 0.0, std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(overlay.update(step));
    }
    EXPECT_TRUE(overlay.active());
    overlay.tap();  // still inside its first second
    EXPECT_TRUE(overlay.active());
}

TEST(StandInOverlay, NamesForTheDump) {
    EXPECT_EQ(overlayName(OverlayKind::None), nullptr);
    EXPECT_STREQ(overlayName(OverlayKind::Interstitial), "interstitial");
    EXPECT_STREQ(overlayName(OverlayKind::Reward), "reward");
    EXPECT_STREQ(overlayName(OverlayKind::Achievements), "achievements");
}

}  // namespace
}  // namespace desktop
