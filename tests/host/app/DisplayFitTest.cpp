#include <gtest/gtest.h>

#include "host/desktop/app/Display.h"

namespace desktop {
namespace {

struct FitCase {
    PixelSize requested;
    PixelSize usable;
    PixelSize shown;
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.requested.width << 'x' << c.requested.height << " on " << c.usable.width << 'x'
        << c.usable.height;
}

class FitToMonitorTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitToMonitorTest, ScalesDownKeepingTheAspectRatio) {
    EXPECT_EQ(fitToMonitor(GetParam().requested, GetParam().usable), GetParam().shown);
}

// The usable height loses 48 pixels to the title bar.
INSTANTIATE_TEST_SUITE_P(
    Monitors, FitToMonitorTest,
    testing::Values(FitCase{{540, 960}, {1920, 1080}, {540, 960}},    // fits as it is
                    FitCase{{540, 960}, {1366, 728}, {382, 680}},     // too tall
                    FitCase{{1080, 1920}, {800, 2400}, {800, 1422}},  // too wide
                    FitCase{{540, 960}, {540, 1008}, {540, 960}},     // exactly fits
                    FitCase{{540, 960}, {0, 0}, {540, 960}},          // no monitor size
                    FitCase{{540, 960}, {1920, 40}, {540, 960}}));    // nothing left over

}  // namespace
}  // namespace desktop
