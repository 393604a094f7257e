// Clipping quads to a rectangle: exact cuts with interpolated texture
// coordinates for axis-aligned quads, whole-or-nothing for skewed ones.
#include "engine/core/QuadOps.h"

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "tests/support/NamedCase.h"

namespace engine::test {
namespace {

using test_support::PrintTo;

// Places a rectangle in the window with a transform, clips the resulting quad and compares what is
// left with the case's numbers. The shape is checked through boxOf, the texture through two
// opposite corners. Cases with `kept` false leave the last three fields empty, since the test
// stops once clipQuad has reported that nothing remains.
struct ClipCase {
    const char* name;
    AffineTransform world;
    Rect local;
    Rect clip;
    bool kept;
    Rect box;        // window box of the result
    Vec2 uvTopLeft;  // the result's texture corners
    Vec2 uvBottomRight;
};

// Starts as an empty box at corner 0 and widens it over the corners, so their order doesn't
// matter; a turned quad has its lowest corner elsewhere. The size comes last because it needs the
// final origin.
Rect boxOf(const DrawQuad& q) {
    Rect r{q.corners[0].position.x, q.corners[0].position.y, 0, 0};
    float x1 = r.origin.x, y1 = r.origin.y;
    for (const DrawVertex& v : q.corners) {
        r.origin.x = std::min(r.origin.x, v.position.x);
        r.origin.y = std::min(r.origin.y, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    r.size = {x1 - r.origin.x, y1 - r.origin.y};
    return r;
}

class Clip : public ::testing::TestWithParam<ClipCase> {};

// Sides stay parallel to the axes, so the exact cut still applies. A 0..100 square lands on x
// 0..100, y -100..0.
AffineTransform quarterTurn() {
    AffineTransform t;  // clockwise quarter turn: (x, y) -> (y, -x)
    t.a = 0.f;
    t.b = -1.f;
    t.c = 1.f;
    t.d = 0.f;
    return t;
}

// Turns the sides off the axes: (100, 0) goes to (70.71, -70.71) and (0, 100) to (70.71, 70.71).
// This is where the SkewedKeptWhole box comes from.
AffineTransform eighthTurn() {
    AffineTransform t;
    t.a = 0.7071f;
    t.b = -0.7071f;
    t.c = 0.7071f;
    t.d = 0.7071f;
    return t;
}

TEST_P(Clip, CutsToTheRectangle) {
    const ClipCase& c = GetParam();
    const DrawQuad quad = makeQuad(c.world, c.local, {255, 255, 255, 255});
    DrawQuad out;
    ASSERT_EQ(clipQuad(quad, c.clip, out), c.kept);
    if (!c.kept) {
        return;
    }
    const Rect box = boxOf(out);
    EXPECT_NEAR(box.minX(), c.box.minX(), 1e-3);
    EXPECT_NEAR(box.minY(), c.box.minY(), 1e-3);
    EXPECT_NEAR(box.maxX(), c.box.maxX(), 1e-3);
    EXPECT_NEAR(box.maxY(), c.box.maxY(), 1e-3);
    // The texture corners of the cut piece: top-left is corner 3, bottom-right corner 1.
    EXPECT_NEAR(out.corners[3].uv.x, c.uvTopLeft.x, 1e-4);
    EXPECT_NEAR(out.corners[3].uv.y, c.uvTopLeft.y, 1e-4);
    EXPECT_NEAR(out.corners[1].uv.x, c.uvBottomRight.x, 1e-4);
    EXPECT_NEAR(out.corners[1].uv.y, c.uvBottomRight.y, 1e-4);
}

// Texture v runs down from the top while window y runs up, so TopCut, which loses the upper half
// of y 50..150, starts at v 0.5. LeftAndRightCut spans x -25..125: the cuts fall 25/150 and
// 125/150 of the way across, u 1/6 and 5/6. QuarterTurnCut keeps window y -50..0, which is local x
// 0..50, so u ends at 0.5. An overlap of zero width, as in TouchingEdgeOnly, counts as nothing
// left.
INSTANTIATE_TEST_SUITE_P(
    Core, Clip,
    ::testing::Values(
        ClipCase{"Inside",
                 {},
                 {10, 10, 20, 20},
                 {0, 0, 100, 100},
                 true,
                 {10, 10, 20, 20},
                 {0, 0},
                 {1, 1}},
        ClipCase{"Outside", {}, {200, 10, 20, 20}, {0, 0, 100, 100}, false, {}, {}, {}},
        ClipCase{"TouchingEdgeOnly", {}, {100, 0, 20, 20}, {0, 0, 100, 100}, false, {}, {}, {}},
        ClipCase{"TopCut",
                 {},
                 {0, 50, 100, 100},
                 {0, 0, 100, 100},
                 true,
                 {0, 50, 100, 50},
                 {0, 0.5f},
                 {1, 1}},
        ClipCase{"BottomCut",
                 {},
                 {0, -50, 100, 100},
                 {0, 0, 100, 100},
                 true,
                 {0, 0, 100, 50},
                 {0, 0},
                 {1, 0.5f}},
        ClipCase{"LeftAndRightCut",
                 {},
                 {-25, 0, 150, 10},
                 {0, 0, 100, 100},
                 true,
                 {0, 0, 100, 10},
                 {1.f / 6.f, 0},
                 {5.f / 6.f, 1}},
        // Rotated a quarter turn, the picture's top edge now faces right.
        ClipCase{"QuarterTurnCut",
                 quarterTurn(),
                 {0, 0, 100, 100},
                 {0, -50, 100, 100},
                 true,
                 {0, -50, 100, 50},
                 {0, 0},
                 {0.5f, 1}},
        ClipCase{"SkewedKeptWhole",
                 eighthTurn(),
                 {0, 0, 100, 100},
                 {0, 0, 100, 100},
                 true,
                 {0, -70.71f, 141.42f, 141.42f},
                 {0, 0},
                 {1, 1}}),
    test_support::CaseName{});

}  // namespace
}  // namespace engine::test
