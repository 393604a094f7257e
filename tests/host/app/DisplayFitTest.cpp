#include <gtest/gtest.h>

#include <string>

#include "host/desktop/app/Display.h"
#include "tests/support/NamedCase.h"

namespace desktop {
namespace {

using test_support::PrintTo;

struct FitCase {
    std::string name;
    PixelSize requested;
    PixelSize usable;
    PixelSize shown;
};

std::string sizeText(PixelSize size) {
    return std::to_string(size.width) + 'x' + std::to_string(size.height);
}

// A case named after the requested size and the monitor's usable size.
FitCase fit(PixelSize requested, PixelSize usable, PixelSize shown) {
    return {sizeText(requested) + " on " + sizeText(usable), requested, usable, shown};
}

class FitToMonitorTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitToMonitorTest, ScalesDownKeepingTheAspectRatio) {
    EXPECT_EQ(fitToMonitor(GetParam().requested, GetParam().usable), GetParam().shown);
}

// The usable height loses 48 pixels to the title bar.
const FitCase kFits[] = {
    fit({540, 960}, {1920, 1080}, {540, 960}),    // fits as it is
    fit({540, 960}, {1366, 728}, {382, 680}),     // too tall
    fit({1080, 1920}, {800, 2400}, {800, 1422}),  // too wide
    fit({540, 960}, {540, 1008}, {540, 960}),     // exactly fits
    fit({540, 960}, {0, 0}, {540, 960}),          // no monitor size
    fit({540, 960}, {1920, 40}, {540, 960}),      // nothing left over
};

INSTANTIATE_TEST_SUITE_P(Monitors, FitToMonitorTest, testing::ValuesIn(kFits),
                         test_support::CaseName{});

}  // namespace
}  // namespace desktop
