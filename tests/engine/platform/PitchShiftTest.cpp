// Resampling for pitch: length, interpolation, channel interleaving, clamps.
#include "engine/platform/PitchShift.h"

#include <gtest/gtest.h>

#include <cmath>  // std::nanf
#include <cstdint>
#include <vector>

namespace {

using engine::resampledForPitch;
using Samples = std::vector<std::int16_t>;

// Output frame i takes the source at position i * pitch. At 0.5, frame 1 falls on 0.5 and gives
// 50; frame 7 falls on 3.5, past the last sample, so 300 is held.
TEST(PitchShift, HigherPitchIsShorterAndInterpolates) {
    const Samples ramp{0, 100, 200, 300, 400, 500, 600, 700};
    EXPECT_EQ(resampledForPitch(ramp, 1, 2.f), (Samples{0, 200, 400, 600}));
    EXPECT_EQ(resampledForPitch(ramp, 1, 1.f), ramp);
    const Samples slower = resampledForPitch(Samples{0, 100, 200, 300}, 1, 0.5f);
    EXPECT_EQ(slower, (Samples{0, 50, 100, 150, 200, 250, 300, 300}));
}

// Samples alternate between the channels, so pitch 2 must take whole frames 0 and 2.
TEST(PitchShift, KeepsStereoChannelsApart) {
    const Samples stereo{0, -1000, 100, -1100, 200, -1200, 300, -1300};
    EXPECT_EQ(resampledForPitch(stereo, 2, 2.f), (Samples{0, -1000, 200, -1200}));
}

// Nine frames give 9 / 2 = 4, rounded down, and 9 / 0.5 = 18. NaN counts as pitch 1, and zero
// channels give nothing.
TEST(PitchShift, ClampsThePitchAndDropsAnIncompleteFrame) {
    const Samples ramp{0, 10, 20, 30, 40, 50, 60, 70, 80};
    EXPECT_EQ(resampledForPitch(ramp, 1, 8.f).size(), 4u);   // as pitch 2
    EXPECT_EQ(resampledForPitch(ramp, 1, 0.f).size(), 18u);  // as pitch 0.5
    EXPECT_EQ(resampledForPitch(ramp, 1, std::nanf("")), ramp);
    EXPECT_EQ(resampledForPitch(Samples{1, 2, 3}, 2, 1.f), (Samples{1, 2}));
    EXPECT_TRUE(resampledForPitch(Samples{1, 2, 3}, 0, 1.f).empty());
}

}  // namespace
