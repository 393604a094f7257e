// Keyboard focus among boxes: the nearest box in an arrow's direction, the
// reading order of Tab, and the ring's four bars around a box.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/core/FocusOrder.h"
#include "engine/core/FocusRing.h"
#include "engine/core/Input.h"
#include "tests/support/NamedCase.h"

namespace engine::test {
namespace {

using test_support::PrintTo;

// 100 x 100 boxes centred on a grid point.
Rect at(float x, float y) {
    return {x - 50.f, y - 50.f, 100.f, 100.f};
}

// A main-menu-like screen: two corner buttons, a wide button in the middle
// and a row of three under it (indices as listed).
const std::vector<Rect> kScreen = {
    at(60, 1076),                  // 0 top left
    at(580, 1076),                 // 1 top right
    {190.f, 508.f, 260.f, 120.f},  // 2 wide, centred on (320, 568)
    at(178, 403),                  // 3
    at(320, 403),                  // 4
    at(462, 403),                  // 5
};

struct DirectionCase {
    const char* name;
    int from;
    FocusDirection direction;
    int expected;
};

class NearestInDirection : public testing::TestWithParam<DirectionCase> {};

TEST_P(NearestInDirection, PicksTheNearestBoxThatWay) {
    const DirectionCase& c = GetParam();
    EXPECT_EQ(nearestInDirection(kScreen, c.from, c.direction), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Screen, NearestInDirection,
    testing::Values(DirectionCase{"DownFromWideToTheOneBelow", 2, FocusDirection::Down, 4},
                    DirectionCase{"UpFromRowCornerToWide", 5, FocusDirection::Up, 2},
                    DirectionCase{"LeftAlongTheRow", 4, FocusDirection::Left, 3},
                    DirectionCase{"RightAlongTheRow", 4, FocusDirection::Right, 5},
                    DirectionCase{"NothingFurtherRightStays", 1, FocusDirection::Right, 1},
                    DirectionCase{"NothingBelowStays", 3, FocusDirection::Down, 3},
                    DirectionCase{"RightFromCornerAcrossTheTop", 0, FocusDirection::Right, 1},
                    DirectionCase{"UpFromWideToACorner", 2, FocusDirection::Up, 0}),
    test_support::CaseName{});

TEST(NearestInDirection, ASameRowBoxFartherAwayBeatsADiagonalNeighbour) {
    // Cells of a board row with two gaps, and a cell in the next row just right.
    const std::vector<Rect> cells = {at(0, 0), at(360, 0), at(120, -120)};
    EXPECT_EQ(nearestInDirection(cells, 0, FocusDirection::Right), 1);
    // With the row empty further right, the diagonal one is the way on.
    EXPECT_EQ(nearestInDirection({at(0, 0), at(120, -120)}, 0, FocusDirection::Right), 1);
}

TEST(NearestInDirection, AnIndexOutOfRangeComesBack) {
    EXPECT_EQ(nearestInDirection(kScreen, -1, FocusDirection::Up), -1);
    EXPECT_EQ(nearestInDirection({}, 0, FocusDirection::Up), 0);
}

TEST(ReadingOrder, RowsFromTheTopEachFromTheLeft) {
    // Listed out of order; the second row's boxes differ a little in height.
    const std::vector<Rect> boxes = {
        at(462, 403), at(580, 1076), {150.f, 360.f, 56.f, 80.f}, at(60, 1076), at(320, 410)};
    EXPECT_EQ(readingOrder(boxes), (std::vector<int>{3, 1, 2, 4, 0}));
}

TEST(ReadingOrder, StepsWrapAtBothEnds) {
    EXPECT_EQ(stepInReadingOrder(kScreen, 5, 1), 0);
    EXPECT_EQ(stepInReadingOrder(kScreen, 0, -1), 5);
    EXPECT_EQ(stepInReadingOrder(kScreen, 2, 1), 3);
    EXPECT_EQ(stepInReadingOrder(kScreen, -1, 0), 0);  // no focus yet: the first
    EXPECT_EQ(stepInReadingOrder({}, 0, 1), -1);
}

TEST(MoveFocus, EachKeyCommandGoesItsOwnWay) {
    EXPECT_EQ(moveFocus(kScreen, 2, kKeyDown), 4);
    EXPECT_EQ(moveFocus(kScreen, 2, kKeyUp), 0);
    EXPECT_EQ(moveFocus(kScreen, 4, kKeyLeft), 3);
    EXPECT_EQ(moveFocus(kScreen, 4, kKeyRight), 5);
    EXPECT_EQ(moveFocus(kScreen, 2, kKeyNext), 3);
    EXPECT_EQ(moveFocus(kScreen, 2, kKeyPrevious), 1);
    EXPECT_EQ(moveFocus(kScreen, 2, kKeyActivate), 2);
    EXPECT_FALSE(movesFocus(kKeyActivate));
    EXPECT_FALSE(movesFocus(kKeyColour));
    EXPECT_TRUE(movesFocus(kKeyPrevious));
}

class FocusRingDrawing : public EngineTest {};

TEST_F(FocusRingDrawing, FourBarsOutsideTheBoxInTheRingsColour) {
    RefPtr<FocusRing> ring = FocusRing::create();
    ring->setColor({81, 93, 106});
    ring->surround({100.f, 200.f, 50.f, 40.f});
    scene->addChild(ring);
    runFrames(1);
    ASSERT_EQ(sink.last.size(), 4u);
    const float out = FocusRing::kGap + FocusRing::kThickness;
    float minX = 1e9f;
    float maxX = -1e9f;
    float minY = 1e9f;
    float maxY = -1e9f;
    for (const DrawQuad& bar : sink.last) {
        EXPECT_EQ(bar.texture, nullptr);
        for (const DrawVertex& corner : bar.corners) {
            EXPECT_EQ(corner.color, (Color4B{81, 93, 106, 255}));
            minX = std::min(minX, corner.position.x);
            maxX = std::max(maxX, corner.position.x);
            minY = std::min(minY, corner.position.y);
            maxY = std::max(maxY, corner.position.y);
            // No bar covers the box itself.
            const bool inside = corner.position.x > 100.f && corner.position.x < 150.f &&
                                corner.position.y > 200.f && corner.position.y < 240.f;
            EXPECT_FALSE(inside);
        }
    }
    EXPECT_FLOAT_EQ(minX, 100.f - out);
    EXPECT_FLOAT_EQ(maxX, 150.f + out);
    EXPECT_FLOAT_EQ(minY, 200.f - out);
    EXPECT_FLOAT_EQ(maxY, 240.f + out);
}

}  // namespace
}  // namespace engine::test
