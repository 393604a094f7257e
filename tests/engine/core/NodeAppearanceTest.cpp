// What a node shows: colour and opacity after cascading, world boxes under
// position, anchor, scale and rotation, and the quads a tree draws.
#include <gtest/gtest.h>

#include <vector>

#include "EngineTestSupport.h"
#include "engine/core/Layer.h"
#include "engine/core/Node.h"
#include "tests/support/NamedCase.h"

namespace engine::test {
namespace {

using test_support::PrintTo;

// ---- cascading -----------------------------------------------------------------

struct CascadeCase {
    const char* name;
    Color3B parentColor;
    std::uint8_t parentOpacity;
    // Both flags are set on the parent and decide what it hands down; they do not change how the
    // parent itself looks.
    bool cascadeColor;
    bool cascadeOpacity;
    Color3B childColor;
    std::uint8_t childOpacity;
    // The tint the child should end up with, both when asked for it and in the quad it draws.
    Tint expected;
};

class Cascade : public EngineTest, public ::testing::WithParamInterface<CascadeCase> {};

// The tint is checked twice, once as computed by the node and once as it arrives in the drawn
// vertices, so the two paths cannot drift apart.
TEST_P(Cascade, ChildShowsOwnTintTimesWhatParentPassesOn) {
    const CascadeCase& c = GetParam();
    const RefPtr<Node> parent = Node::create();
    parent->setColor(c.parentColor);
    parent->setOpacity(c.parentOpacity);
    parent->setCascadeColorEnabled(c.cascadeColor);
    parent->setCascadeOpacityEnabled(c.cascadeOpacity);
    const RefPtr<LayerColor> child = LayerColor::create(
        {c.childColor.r, c.childColor.g, c.childColor.b, c.childOpacity}, {10, 10});
    parent->addChild(child);
    scene->addChild(parent);

    EXPECT_EQ(child->shownTint(), c.expected);
    runFrames(1);
    // The parent is a plain node and draws nothing itself, so the only quad is the child's.
    ASSERT_EQ(sink.last.size(), 1u);
    const Color4B drawn = sink.last[0].corners[0].color;
    EXPECT_EQ(drawn, (Color4B{c.expected.color.r, c.expected.color.g, c.expected.color.b,
                              c.expected.opacity}));
}

// Channels are multiplied on a 0 to 255 scale: 128 x 128 / 255 gives 64, and the opacities 200 x
// 100 / 255 give 78. In "OpacityOff" the parent is fully transparent, yet the child keeps its own
// 200 because nothing of that is handed down.
INSTANTIATE_TEST_SUITE_P(
    Core, Cascade,
    ::testing::Values(
        CascadeCase{
            "DefaultPassesBoth", {255, 128, 0}, 128, true, true, kWhite, 255, {{255, 128, 0}, 128}},
        CascadeCase{"BothTintedMultiply",
                    {128, 255, 255},
                    200,
                    true,
                    true,
                    {128, 128, 255},
                    100,
                    {{64, 128, 255}, 78}},
        CascadeCase{
            "ColourOff", {255, 0, 0}, 128, false, true, {10, 20, 30}, 255, {{10, 20, 30}, 128}},
        CascadeCase{"OpacityOff", {255, 0, 0}, 0, true, false, kWhite, 200, {{255, 0, 0}, 200}},
        CascadeCase{"BothOff", {0, 0, 0}, 0, false, false, {1, 2, 3}, 4, {{1, 2, 3}, 4}}),
    test_support::CaseName{});

// Turning the flag off in the middle node cuts the colour for everything below it, including what
// came from the top, so the bottom node is back to white. The middle node itself still shows the
// grey it received. Opacity has its own flag and passes through to the bottom.
TEST(CoreCascadeChain, NodeThatDoesNotPassOnStopsItsAncestorsTooButStillShowsThem) {
    const RefPtr<Node> top = Node::create();
    const RefPtr<Node> middle = Node::create();
    const RefPtr<Node> bottom = Node::create();
    top->setColor({100, 100, 100});
    top->setOpacity(100);
    middle->setCascadeColorEnabled(false);
    top->addChild(middle);
    middle->addChild(bottom);
    EXPECT_EQ(middle->shownTint(), (Tint{{100, 100, 100}, 100}));
    EXPECT_EQ(bottom->shownTint(), (Tint{kWhite, 100}));  // colour stopped, opacity passed
}

// ---- geometry ------------------------------------------------------------------

struct BoxCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    Vec2 scale;
    // In degrees, with positive values turning clockwise.
    float rotation;
    Rect expected;  // world box of a 100 x 50 node directly in the scene
};

// Boxes are computed from the nodes alone, without a director or a frame, so no engine fixture is
// needed.
class WorldBox : public ::testing::TestWithParam<BoxCase> {};

// Rotated boxes come out of sines and cosines in floating point, so corner and size are compared
// with a small tolerance instead of exactly.
void expectRectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.minX(), expected.minX(), 1e-3);
    EXPECT_NEAR(actual.minY(), expected.minY(), 1e-3);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3);
}

// `boundingBox` is in the parent's space and `worldBoundingBox` in the world's. The root is
// neither moved, scaled nor turned, so one expected value serves both.
TEST_P(WorldBox, FollowsPositionAnchorScaleAndClockwiseRotation) {
    const BoxCase& c = GetParam();
    const RefPtr<Node> root = Node::create();
    const RefPtr<Node> node = Node::create();
    node->setContentSize({100.f, 50.f});
    node->setPosition(c.position);
    node->setAnchorPoint(c.anchor);
    node->setScale(c.scale.x, c.scale.y);
    node->setRotation(c.rotation);
    root->addChild(node);
    expectRectNear(node->worldBoundingBox(), c.expected);
    expectRectNear(node->boundingBox(), c.expected);  // the parent is at the origin
}

// The y axis points up and the node turns about its anchor. A quarter turn clockwise takes the
// corner (100, 0) to (0, -100) and (0, 50) to (50, 0), hence the box from (0, -100) with size 50 x
// 100. At 45 degrees each side is (100 + 50) x 0.7071 = 106.066, half of it on either side of the
// centre. A negative scale still gives a box with a positive size.
INSTANTIATE_TEST_SUITE_P(
    Core, WorldBox,
    ::testing::Values(
        BoxCase{"Plain", {10, 20}, {0, 0}, {1, 1}, 0, {10, 20, 100, 50}},
        BoxCase{"CentredAnchor", {100, 100}, {.5f, .5f}, {1, 1}, 0, {50, 75, 100, 50}},
        BoxCase{"ScaledAroundAnchor", {100, 100}, {.5f, .5f}, {2, 2}, 0, {0, 50, 200, 100}},
        BoxCase{"UnevenScale", {0, 0}, {0, 0}, {3.5f, 0.5f}, 0, {0, 0, 350, 25}},
        BoxCase{"FlippedX", {100, 0}, {0, 0}, {-1, 1}, 0, {0, 0, 100, 50}},
        BoxCase{"QuarterClockwise", {0, 0}, {0, 0}, {1, 1}, 90, {0, -100, 50, 100}},
        BoxCase{"QuarterCounterClockwise", {0, 0}, {0, 0}, {1, 1}, -90, {-50, 0, 50, 100}},
        BoxCase{"HalfTurn", {0, 0}, {0, 0}, {1, 1}, 180, {-100, -50, 100, 50}},
        BoxCase{"EighthTurnAroundCentre",
                {0, 0},
                {.5f, .5f},
                {1, 1},
                45,
                {-53.033f, -53.033f, 106.066f, 106.066f}}),
    test_support::CaseName{});

// In the parent's space the box starts at 100 - 50 = 50 and 0 - 25 = -25. The parent halves this
// and adds its position: 320 + 25 = 345 and 568 - 12.5 = 555.5, with the size halved as well.
TEST(CoreWorldBoxNested, CombinesParentScaleAndPosition) {
    const RefPtr<Node> parent = Node::create();
    parent->setPosition(320.f, 568.f);
    parent->setScale(0.5f);
    const RefPtr<Node> child = Node::create();
    child->setContentSize({100.f, 50.f});
    child->setAnchorPoint({.5f, .5f});
    child->setPosition(100.f, 0.f);
    parent->addChild(child);
    expectRectNear(child->boundingBox(), {50, -25, 100, 50});
    expectRectNear(child->worldBoundingBox(), {345, 555.5f, 50, 25});
}

// Turning by -90 takes (x, y) to (-y, x). The child spans x 10 to 110 and y 0 to 50, which becomes
// x -50 to 0 and y 10 to 110; the parent's position then adds 100 to each.
TEST(CoreWorldBoxNested, CombinesParentRotation) {
    const RefPtr<Node> parent = Node::create();
    parent->setPosition(100.f, 100.f);
    parent->setRotation(-90.f);
    const RefPtr<Node> child = Node::create();
    child->setContentSize({100.f, 50.f});
    child->setPosition(10.f, 0.f);
    parent->addChild(child);
    expectRectNear(child->worldBoundingBox(), {50, 110, 50, 100});
}

// An uneven scale above a rotated child skews its space, so the way back works only if the whole
// combined transform is inverted, not just each angle and scale on its own.
TEST(CoreWorldPoints, ConvertToNodeSpaceUndoesConvertToWorldSpace) {
    const RefPtr<Node> parent = Node::create();
    parent->setPosition(40.f, -7.f);
    parent->setRotation(33.f);
    parent->setScale(1.5f, 0.75f);
    const RefPtr<Node> child = Node::create();
    child->setContentSize({20.f, 30.f});
    child->setAnchorPoint({.25f, .75f});
    child->setRotation(-120.f);
    parent->addChild(child);
    const Vec2 world = child->convertToWorldSpace({3.f, 4.f});
    const Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 3.f, 1e-4);
    EXPECT_NEAR(back.y, 4.f, 1e-4);
}

// ---- drawing -------------------------------------------------------------------

class CoreDrawing : public EngineTest {
  protected:
    // The id travels in the red channel, so it has to fit in 0 to 255 and the layer must not be
    // tinted by an ancestor on the way to the sink.
    static RefPtr<LayerColor> colourLayer(std::uint8_t id) {
        return LayerColor::create({id, 0, 0, 255}, {10, 10});
    }
    // Reads the ids back in the order the quads were drawn in the last frame, so the result is the
    // draw order from bottom to top.
    std::vector<int> drawnIds() const {
        std::vector<int> ids;
        for (const DrawQuad& q : sink.last) {
            ids.push_back(q.corners[0].color.r);
        }
        return ids;
    }
};

// The children are added out of order on purpose, so that only their z can produce the result: -2
// and -1 come before the parent, 0 and 1 after it. With the parent's red of 10 passed on, the
// small ids would all be scaled down to 0.
TEST_F(CoreDrawing, NegativeZBeneathNodeThenOthersInOrder) {
    const RefPtr<LayerColor> parent = colourLayer(10);
    parent->setCascadeColorEnabled(false);  // keep the children's ids readable
    parent->addChild(colourLayer(3), 1);
    parent->addChild(colourLayer(1), -1);
    parent->addChild(colourLayer(2), 0);
    parent->addChild(colourLayer(0), -2);
    scene->addChild(parent);
    runFrames(1);
    EXPECT_EQ(drawnIds(), (std::vector<int>{0, 1, 10, 2, 3}));
}

// Layer 2 is visible in its own right and is left out only because its parent is hidden; the
// sibling drawn afterwards is not affected.
TEST_F(CoreDrawing, HiddenNodeDrawsNothingOfItsSubtree) {
    const RefPtr<LayerColor> hidden = colourLayer(1);
    hidden->addChild(colourLayer(2));
    hidden->setVisible(false);
    scene->addChild(hidden);
    scene->addChild(colourLayer(3));
    runFrames(1);
    EXPECT_EQ(drawnIds(), (std::vector<int>{3}));
}

// The layer grows from its bottom-left corner, so that corner stays at (10, 20) while the opposite
// one lies at 10 + 200 and 20 + 100. The corners run counter-clockwise from the bottom left.
TEST_F(CoreDrawing, QuadCornersFollowTheWorldTransform) {
    const RefPtr<LayerColor> layer = LayerColor::create({1, 2, 3, 4}, {100, 50});
    layer->setPosition(10.f, 20.f);
    layer->setScale(2.f);
    scene->addChild(layer);
    runFrames(1);
    ASSERT_EQ(sink.last.size(), 1u);
    const DrawQuad& q = sink.last[0];
    EXPECT_EQ(q.texture, nullptr);
    EXPECT_EQ(q.corners[0].position, (Vec2{10, 20}));   // bottom-left
    EXPECT_EQ(q.corners[1].position, (Vec2{210, 20}));  // bottom-right
    EXPECT_EQ(q.corners[2].position, (Vec2{210, 120}));
    EXPECT_EQ(q.corners[3].position, (Vec2{10, 120}));
}

// The first layer spans x from 50 to 150 and is cut at the clip's edge at 100, with its left side
// untouched. The second starts at 200, wholly outside, and yields no quad at all rather than an
// empty one.
TEST_F(CoreDrawing, ClippingNodeCutsChildrenToItsBox) {
    const RefPtr<Node> clip = Node::create();
    clip->setContentSize({100.f, 100.f});
    clip->setClipsToBounds(true);
    const RefPtr<LayerColor> half = LayerColor::create({1, 0, 0, 255}, {100, 100});
    half->setPosition(50.f, 0.f);
    const RefPtr<LayerColor> outside = LayerColor::create({2, 0, 0, 255}, {10, 10});
    outside->setPosition(200.f, 0.f);
    clip->addChild(half);
    clip->addChild(outside);
    scene->addChild(clip);
    runFrames(1);
    ASSERT_EQ(sink.last.size(), 1u);
    EXPECT_EQ(sink.last[0].corners[1].position, (Vec2{100, 0}));
    EXPECT_EQ(sink.last[0].corners[0].position, (Vec2{50, 0}));
}

}  // namespace
}  // namespace engine::test
