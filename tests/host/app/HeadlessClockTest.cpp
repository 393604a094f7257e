#include "host/desktop/app/HeadlessClock.h"

#include <gtest/gtest.h>

#include <limits>

namespace desktop {
namespace {

TEST(HeadlessClockTest, EveryFrameIsOneSixtiethWhateverIntervalIsAsked) {
    HeadlessClock clock(1700000000);
    EXPECT_EQ(clock.now(), 0.0);
    for (int i = 0; i < 90; ++i) {
        clock.beginFrame(i % 2 == 0 ? 1.0 / 30.0 : 0.0);
    }
    EXPECT_EQ(clock.now(), 1.5);
    EXPECT_EQ(clock.epochSeconds(), 1700000001);
    for (int i = 0; i < 30; ++i) {
        clock.beginFrame(1.0 / 60.0);
    }
    EXPECT_EQ(clock.now(), 2.0);
    EXPECT_EQ(clock.epochSeconds(), 1700000002);
}

struct FramesCase {
    double seconds;
    std::int64_t frames;
};

class FramesForSecondsTest : public testing::TestWithParam<FramesCase> {};

TEST_P(FramesForSecondsTest, RoundsUpToWholeFrames) {
    EXPECT_EQ(framesForSeconds(GetParam().seconds), GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Seconds, FramesForSecondsTest,
                         testing::Values(FramesCase{0.0, 0}, FramesCase{-1.0, 0},
                                         FramesCase{std::numeric_limits<double>::quiet_NaN(), 0},
                                         FramesCase{0.001, 1}, FramesCase{1.0 / 60.0, 1},
                                         FramesCase{0.5, 30}, FramesCase{1.0, 60},
                                         FramesCase{1.01, 61}, FramesCase{86400.0, 5184000}));

}  // namespace
}  // namespace desktop
