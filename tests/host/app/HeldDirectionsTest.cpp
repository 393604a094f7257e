#include "host/module/HeldDirections.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/Input.h"
#include "tests/support/NamedCase.h"

namespace module_loop {
namespace {

using Sent = std::vector<std::pair<int, int>>;  // frame, command
using test_support::PrintTo;

constexpr HeldDirections::Source kPadOneUp{1, 11};
constexpr HeldDirections::Source kPadOneStick{1, 21};
constexpr HeldDirections::Source kPadTwoUp{2, 11};
constexpr HeldDirections::Source kPadTwoStick{2, 21};

// Frames at 60 a second, as the director's clock runs them; every frame
// starts with the repeats that are due, then its events.
class HeldDirectionsTest : public testing::Test {
  protected:
    static double at(int frame) { return frame / 60.0; }

    void runTo(int frame) {
        while (frame_ < frame) {
            ++frame_;
            held_.update(at(frame_));
        }
    }
    void press(HeldDirections::Source source, int command) {
        held_.press(source, command, at(frame_));
    }

    int frame_ = 0;
    Sent sent_;
    HeldDirections held_{[this](int command) { sent_.emplace_back(frame_, command); }};
};

TEST_F(HeldDirectionsTest, RepeatsAfterTheFirstDelayThenAtTheInterval) {
    press(kPadOneUp, engine::kKeyDown);
    runTo(60);
    // 0.4 s, then every 0.09 s: 0.49, 0.58, 0.67, 0.76, 0.85, 0.94.
    const int repeatFrames[] = {0, 24, 30, 35, 41, 46, 51, 57};
    Sent expected;
    for (const int frame : repeatFrames) {
        expected.emplace_back(frame, engine::kKeyDown);
    }
    EXPECT_EQ(sent_, expected);
}

TEST_F(HeldDirectionsTest, ReleaseStopsTheRepeats) {
    press(kPadOneUp, engine::kKeyUp);
    runTo(30);
    held_.release(kPadOneUp, at(frame_));
    runTo(200);
    EXPECT_EQ(sent_, (Sent{{0, engine::kKeyUp}, {24, engine::kKeyUp}, {30, engine::kKeyUp}}));
    EXPECT_FALSE(held_.held());
}

// Up held from frame 0, Left from frame 6 on another source; one of them
// lets go at frame 10.
struct TwoHeldCase {
    const char* name;
    bool newerLetsGo;
    Sent sent;  // by frame 35
};

class HeldDirectionsTwoHeldTest : public HeldDirectionsTest,
                                  public testing::WithParamInterface<TwoHeldCase> {};

TEST_P(HeldDirectionsTwoHeldTest, TheLastPressedRepeats) {
    press(kPadOneUp, engine::kKeyUp);
    runTo(6);
    press(kPadTwoStick, engine::kKeyLeft);
    runTo(10);
    held_.release(GetParam().newerLetsGo ? kPadTwoStick : kPadOneUp, at(frame_));
    runTo(35);
    EXPECT_EQ(sent_, GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(
    OneLetsGo, HeldDirectionsTwoHeldTest,
    testing::Values(
        // Up takes over unsent, its repeat due 0.4 s after the release.
        TwoHeldCase{
            "newer", true, {{0, engine::kKeyUp}, {6, engine::kKeyLeft}, {34, engine::kKeyUp}}},
        // Left keeps repeating on its own time.
        TwoHeldCase{
            "older", false, {{0, engine::kKeyUp}, {6, engine::kKeyLeft}, {30, engine::kKeyLeft}}}),
    test_support::CaseName{});

TEST_F(HeldDirectionsTest, APadThatGoesAwayLetsGoOfAllItHeld) {
    press(kPadTwoUp, engine::kKeyDown);
    press(kPadOneUp, engine::kKeyUp);
    press(kPadOneStick, engine::kKeyLeft);
    runTo(10);
    held_.releasePad(1, at(frame_));
    runTo(34);
    EXPECT_EQ(sent_, (Sent{{0, engine::kKeyDown},
                           {0, engine::kKeyUp},
                           {0, engine::kKeyLeft},
                           {34, engine::kKeyDown}}));
    held_.releasePad(2, at(frame_));
    EXPECT_FALSE(held_.held());
}

TEST_F(HeldDirectionsTest, ALateFrameSendsOneRepeatNotABurst) {
    press(kPadOneUp, engine::kKeyRight);
    frame_ = 300;  // five seconds without a frame
    held_.update(at(frame_));
    runTo(306);
    EXPECT_EQ(sent_,
              (Sent{{0, engine::kKeyRight}, {300, engine::kKeyRight}, {306, engine::kKeyRight}}));
}

}  // namespace
}  // namespace module_loop
