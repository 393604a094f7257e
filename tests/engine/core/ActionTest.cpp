// Action timings at 60 frames per second, sequences, repeat forever, tags,
// and when actions do not run (paused node, paused director).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/core/Actions.h"
#include "engine/core/Node.h"
#include "tests/support/NamedCase.h"

namespace engine::test {
namespace {

using test_support::PrintTo;

struct TimingCase {
    const char* name;
    std::function<void(Node&)> prepare;
    std::function<RefPtr<Action>()> action;
    std::function<float(const Node&)> probe;
    std::vector<std::pair<int, float>> checkpoints;  // (frames run so far, expected value)
};

class ActionTiming : public EngineTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(ActionTiming, LinearInTimeAndExactAtTheEnd) {
    const TimingCase& c = GetParam();
    const RefPtr<Node> node = Node::create();
    if (c.prepare) {
        c.prepare(*node);
    }
    scene->addChild(node);
    node->runAction(c.action());
    int frames = 0;
    for (const auto& [atFrame, expected] : c.checkpoints) {
        runFrames(atFrame - frames);
        frames = atFrame;
        EXPECT_NEAR(c.probe(*node), expected, 1e-3) << "after " << atFrame << " frames";
    }
}

float x(const Node& n) {
    return n.position().x;
}
float opacity(const Node& n) {
    return n.opacity();
}

INSTANTIATE_TEST_SUITE_P(
    Core, ActionTiming,
    ::testing::Values(
        TimingCase{"MoveTo",
                   nullptr,
                   [] {
                       return MoveTo::create(0.5, {60, 30});
                   },
                   x,
                   {{15, 30.f}, {30, 60.f}, {45, 60.f}}},
        TimingCase{"MoveBy",
                   [](Node& n) { n.setPosition(10, 0); },
                   [] {
                       return MoveBy::create(1.0, {60, 0});
                   },
                   x,
                   {{30, 40.f}, {60, 70.f}}},
        TimingCase{"ScaleTo",
                   nullptr,
                   [] { return ScaleTo::create(0.1, 1.2f); },
                   [](const Node& n) { return n.scaleX(); },
                   {{3, 1.1f}, {6, 1.2f}, {9, 1.2f}}},
        TimingCase{"ScaleToUneven",
                   nullptr,
                   [] { return ScaleTo::create(0.5, 3.f, 0.5f); },
                   [](const Node& n) { return n.scaleY(); },
                   {{15, 0.75f}, {30, 0.5f}}},
        TimingCase{"FadeOut",
                   nullptr,
                   [] { return FadeOut::create(0.5); },
                   opacity,
                   {{15, 128.f}, {30, 0.f}}},
        TimingCase{"FadeInFromZero",
                   [](Node& n) { n.setOpacity(0); },
                   [] { return FadeIn::create(0.5); },
                   opacity,
                   {{10, 85.f}, {30, 255.f}}},
        TimingCase{"FadeTo",
                   nullptr,
                   [] { return FadeTo::create(1.0, 100); },
                   opacity,
                   {{30, 178.f}, {60, 100.f}}},
        TimingCase{"RotateTo",
                   nullptr,
                   [] { return RotateTo::create(1.0, -90.f); },
                   [](const Node& n) { return n.rotation(); },
                   {{30, -45.f}, {60, -90.f}}},
        TimingCase{"RotateBy",
                   [](Node& n) { n.setRotation(10.f); },
                   [] { return RotateBy::create(0.5, 360.f); },
                   [](const Node& n) { return n.rotation(); },
                   {{15, 190.f}, {30, 370.f}}},
        TimingCase{
            "Delay",
            nullptr,
            [] {
                return Sequence::create({DelayTime::create(0.5), MoveTo::create(0.0, {5, 0})});
            },
            x,
            {{29, 0.f}, {30, 5.f}}}),
    test_support::CaseName{});

class CoreActions : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        node = Node::create();
        scene->addChild(node);
    }
    RefPtr<Node> node;
};

TEST_F(CoreActions, FinishedActionIsRemovedOnTheFrameItEnds) {
    node->runAction(MoveTo::create(0.5, {1, 1}));
    runFrames(29);
    EXPECT_EQ(node->runningActionCount(), 1u);
    runFrames(1);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(CoreActions, SequenceCallsBackAfterFadeAndHoldWithNodeAsSender) {
    node->setOpacity(0);
    int calls = 0;
    Node* sender = nullptr;
    node->runAction(Sequence::create(
        {FadeIn::create(0.5), DelayTime::create(2.0), CallFunc::create([&](Node* s) {
             ++calls;
             sender = s;
         })}));
    runFrames(30);
    EXPECT_EQ(node->opacity(), 255);
    runFrames(119);  // 2.4833 s
    EXPECT_EQ(calls, 0);
    runFrames(1);  // 2.5 s
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sender, node.get());
    runFrames(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(CoreActions, SequencePassesLeftoverTimeToTheNextAction) {
    director().setFrameInterval(0.35);
    node->runAction(
        Sequence::create({MoveTo::create(0.3, {30, 0}), MoveTo::create(0.3, {30, 30})}));
    runFrames(1);
    EXPECT_FLOAT_EQ(node->position().x, 30.f);
    EXPECT_NEAR(node->position().y, 5.f, 1e-3);
}

TEST_F(CoreActions, LaterActionsOfSequenceStartFromWhereEarlierOnesLeftTheNode) {
    node->runAction(Sequence::create({MoveTo::create(0.5, {60, 0}), MoveBy::create(0.5, {0, 60})}));
    runFrames(60);
    EXPECT_EQ(node->position(), (Vec2{60, 60}));
}

TEST_F(CoreActions, RepeatForeverRestartsItsActionWithoutEnding) {
    int cycles = 0;
    node->runAction(RepeatForever::create(Sequence::create(
        {MoveBy::create(0.5, {10, 0}), CallFunc::create([&](Node*) { ++cycles; })})));
    runFrames(60);
    EXPECT_EQ(cycles, 2);
    EXPECT_FLOAT_EQ(node->position().x, 20.f);
    runFrames(30);
    EXPECT_EQ(cycles, 3);
    EXPECT_EQ(node->runningActionCount(), 1u);
}

TEST_F(CoreActions, RepeatedInstantActionRunsOncePerStep) {
    int calls = 0;
    node->runAction(RepeatForever::create(CallFunc::create([&](Node*) { ++calls; })));
    runFrames(5);
    EXPECT_EQ(calls, 5);
}

TEST_F(CoreActions, StopByTagLeavesOtherActionsRunning) {
    RefPtr<MoveTo> move = MoveTo::create(1.0, {60, 0});
    move->setTag(4);
    node->runAction(move);
    node->runAction(FadeOut::create(1.0));
    EXPECT_EQ(node->actionByTag(4), move.get());
    node->stopActionByTag(4);
    EXPECT_EQ(node->actionByTag(4), nullptr);
    EXPECT_EQ(move->target(), nullptr);
    runFrames(30);
    EXPECT_FLOAT_EQ(node->position().x, 0.f);
    EXPECT_NEAR(node->opacity(), 128, 1);
}

TEST_F(CoreActions, ActionRunsOnOneNodeAtATime) {
    const RefPtr<Node> other = Node::create();
    scene->addChild(other);
    const RefPtr<MoveTo> move = MoveTo::create(1.0, {60, 0});
    EXPECT_EQ(node->runAction(move), move.get());
    EXPECT_EQ(other->runAction(move), nullptr);
    EXPECT_EQ(node->runAction(nullptr), nullptr);
}

TEST_F(CoreActions, PausedNodeHoldsItsActionsUntilResumed) {
    node->runAction(MoveTo::create(1.0, {60, 0}));
    runFrames(30);
    node->pause();
    runFrames(30);
    EXPECT_FLOAT_EQ(node->position().x, 30.f);
    node->resume();
    runFrames(30);
    EXPECT_FLOAT_EQ(node->position().x, 60.f);
}

TEST_F(CoreActions, PausedDirectorRunsNoActions) {
    node->runAction(MoveTo::create(1.0, {60, 0}));
    runFrames(30);
    director().pause();
    runFrames(30);
    EXPECT_FLOAT_EQ(node->position().x, 30.f);
    director().resume();
    runFrames(30);
    EXPECT_FLOAT_EQ(node->position().x, 60.f);
}

TEST_F(CoreActions, ActionOnNodeOutsideTheSceneWaitsForIt) {
    const RefPtr<Node> later = Node::create();
    later->runAction(MoveTo::create(0.5, {30, 0}));
    runFrames(30);
    EXPECT_FLOAT_EQ(later->position().x, 0.f);
    scene->addChild(later);
    runFrames(30);
    EXPECT_FLOAT_EQ(later->position().x, 30.f);
}

// ---- schedules -----------------------------------------------------------------

class UpdateRecorder final : public Node {
  public:
    void update(float dt) override { steps.push_back(dt); }
    std::vector<float> steps;
};

TEST_F(CoreActions, ScheduledUpdateRunsEveryStepUntilUnscheduled) {
    const RefPtr<UpdateRecorder> recorder = make<UpdateRecorder>();
    scene->addChild(recorder);
    recorder->scheduleUpdate();
    runFrames(3);
    recorder->unscheduleUpdate();
    runFrames(3);
    ASSERT_EQ(recorder->steps.size(), 3u);
    EXPECT_FLOAT_EQ(recorder->steps[0], 1.f / 60.f);
}

struct OnceCase {
    const char* name;
    double delay;
    int firesOnFrame;
};

class ScheduleOnce : public EngineTest, public ::testing::WithParamInterface<OnceCase> {};

TEST_P(ScheduleOnce, FiresOnceWhenItsDelayHasRun) {
    const RefPtr<Node> node = Node::create();
    scene->addChild(node);
    int fired = 0;
    int firedOnFrame = -1;
    node->scheduleOnce(
        [&] {
            ++fired;
            firedOnFrame = static_cast<int>(director().frameCount()) + 1;
        },
        GetParam().delay);
    runFrames(GetParam().firesOnFrame + 10);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(firedOnFrame, GetParam().firesOnFrame);
    EXPECT_EQ(node->pendingScheduleCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Core, ScheduleOnce,
                         ::testing::Values(OnceCase{"Zero", 0.0, 1}, OnceCase{"Negative", -1.0, 1},
                                           OnceCase{"OneFrame", 1.0 / 60.0, 1},
                                           OnceCase{"PointThree", 0.3, 18},
                                           OnceCase{"TwoAndAHalf", 2.5, 150}),
                         test_support::CaseName{});

TEST_F(CoreActions, UnscheduleAllCancelsPendingOneShots) {
    int fired = 0;
    node->scheduleOnce([&] { ++fired; }, 0.1);
    node->unscheduleAll();
    runFrames(20);
    EXPECT_EQ(fired, 0);
}

TEST_F(CoreActions, OneShotScheduledFromOneShotWaitsItsOwnDelay) {
    std::vector<std::uint64_t> frames;
    node->scheduleOnce(
        [&] {
            frames.push_back(director().frameCount());
            node->scheduleOnce([&] { frames.push_back(director().frameCount()); }, 0.0);
        },
        0.0);
    runFrames(3);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{0, 1}));
}

}  // namespace
}  // namespace engine::test
