// The fixed-step update rule, on its own and driven by the director: at least
// one step a frame, catch-up steps, carry and debt, the over-20 single step,
// and clearing on zero frames, scene changes and pauses.
#include "engine/core/FixedStep.h"

#include <gtest/gtest.h>

#include <vector>

#include "EngineTestSupport.h"
#include "engine/core/Director.h"
#include "tests/support/NamedCase.h"

namespace engine::test {
namespace {

using test_support::PrintTo;

constexpr double kInterval = 1.0 / 60.0;

// Runs one frame of `elapsed` seconds; returns its steps.
std::vector<double> runFrame(FixedStep& steps, double elapsed) {
    std::vector<double> out;
    double dt = steps.beginFrame(elapsed);
    do {
        out.push_back(dt);
    } while (steps.nextStep(dt));
    steps.endFrame();
    return out;
}

struct RuleCase {
    const char* name;
    std::vector<double> frames;              // elapsed time per frame, in intervals
    std::vector<std::vector<double>> steps;  // steps per frame, in intervals
    double pendingAfter;                     // in intervals
};

class FixedStepRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(FixedStepRule, StepsPerFrameAndWhatCarriesOver) {
    const RuleCase& c = GetParam();
    FixedStep steps(kInterval);
    ASSERT_EQ(c.frames.size(), c.steps.size());
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
        const std::vector<double> got = runFrame(steps, c.frames[f] * kInterval);
        ASSERT_EQ(got.size(), c.steps[f].size()) << "frame " << f;
        for (std::size_t s = 0; s < got.size(); ++s) {
            EXPECT_NEAR(got[s] / kInterval, c.steps[f][s], 1e-9) << "frame " << f << " step " << s;
        }
    }
    EXPECT_NEAR(steps.pending() / kInterval, c.pendingAfter, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Core, FixedStepRule,
    ::testing::Values(RuleCase{"OneIntervalFrames", {1, 1, 1}, {{1}, {1}, {1}}, 0},
                      RuleCase{"LongFrameCatchesUp", {3}, {{1, 1, 1}}, 0},
                      RuleCase{"UnusedTimeCarriesOver", {1.5, 1.5}, {{1}, {1, 1}}, 0},
                      RuleCase{"ShortFramesStillStepAndRunAheadAsDebt",
                               {0.5, 0.5, 0.5, 2.0},
                               {{1}, {1}, {1}, {1}},
                               -0.5},
                      RuleCase{"DebtAbsorbsPartOfALongFrame", {0.5, 2.5}, {{1}, {1, 1}}, 0},
                      RuleCase{"TwentyPendingStillStepOneByOne",
                               {20},
                               {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
                               0},
                      RuleCase{"MoreThanTwentyPendingGiveOneStepOfAll", {21}, {{21}}, 0},
                      RuleCase{"CarryCountsTowardsTwenty", {1.5, 20}, {{1}, {20.5}}, 0},
                      RuleCase{
                          "ZeroFrameStepsOnceAndClearsCarry", {1.9, 0, 1.2}, {{1}, {1}, {1}}, 0.2},
                      RuleCase{"ZeroFrameClearsDebt", {0.5, 0, 1.5}, {{1}, {1}, {1}}, 0.5}),
    test_support::CaseName{});

TEST(CoreFixedStepClear, ClearInsideAFrameStopsItsStepsAndLeavesNothing) {
    FixedStep steps(kInterval);
    double dt = steps.beginFrame(5 * kInterval);
    EXPECT_DOUBLE_EQ(dt, kInterval);
    steps.clear();
    EXPECT_FALSE(steps.nextStep(dt));
    steps.endFrame();
    EXPECT_EQ(steps.pending(), 0.0);
    EXPECT_EQ(runFrame(steps, kInterval).size(), 1u);
}

TEST(CoreFixedStepClear, IgnoresUnusableIntervals) {
    FixedStep steps(kInterval);
    steps.setInterval(0.0);
    steps.setInterval(-1.0);
    EXPECT_DOUBLE_EQ(steps.interval(), kInterval);
}

// ---- through the director ------------------------------------------------------

class StepCounter final : public Node {
  public:
    void update(float dt) override { steps.push_back(dt); }
    std::vector<float> steps;
};

class CoreDirectorFixedStep : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::resetInstance();
        auto manual = std::make_unique<ManualClock>();
        clock = manual.get();
        director().setClock(std::move(manual));
        director().setFixedStep(true);
        startScene();
        frame(1.0);  // the first frame counts as one interval
    }
    void TearDown() override { Director::resetInstance(); }
    static Director& director() { return Director::instance(); }

    void startScene() {
        const RefPtr<Scene> scene = Scene::create();
        counter = make<StepCounter>();
        counter->scheduleUpdate();
        scene->addChild(counter);
        director().runWithScene(scene);
    }
    // Runs a frame `intervals` after the last; returns how many steps ran.
    std::size_t frame(double intervals) {
        clock->time += intervals * kInterval;
        const std::size_t before = counter->steps.size();
        director().mainLoopOnce();
        return counter->steps.size() - before;
    }
    double pending() const { return director().fixedStep().pending() / kInterval; }

    ManualClock* clock = nullptr;
    RefPtr<StepCounter> counter;
};

TEST_F(CoreDirectorFixedStep, RunsAtLeastOneStepOfOneIntervalEveryFrame) {
    EXPECT_EQ(frame(0.0), 1u);
    EXPECT_EQ(frame(0.25), 1u);
    EXPECT_FLOAT_EQ(counter->steps.back(), static_cast<float>(kInterval));
}

TEST_F(CoreDirectorFixedStep, CatchesUpAndCarriesTheRest) {
    EXPECT_EQ(frame(3.5), 3u);
    EXPECT_NEAR(pending(), 0.5, 1e-9);
    EXPECT_EQ(frame(1.5), 2u);
}

TEST_F(CoreDirectorFixedStep, MoreThanTwentyIntervalsGiveOneLongStep) {
    EXPECT_EQ(frame(25.0), 1u);
    EXPECT_NEAR(counter->steps.back(), 25 * kInterval, 1e-6);
    EXPECT_EQ(pending(), 0.0);
}

TEST_F(CoreDirectorFixedStep, ZeroFrameClearsPending) {
    frame(1.9);
    EXPECT_EQ(frame(0.0), 1u);
    EXPECT_EQ(pending(), 0.0);
}

TEST_F(CoreDirectorFixedStep, SceneChangeClearsPending) {
    frame(1.9);  // 0.9 pending
    const RefPtr<StepCounter> old = counter;
    startScene();               // replaces at the start of the next frame
    EXPECT_EQ(frame(1.2), 1u);  // without the clear: 2.1 pending, two steps
    EXPECT_EQ(pending(), 0.0);
    EXPECT_EQ(old->steps.size(), 2u);  // set-up frame, 1.9 frame; none after the change
}

TEST_F(CoreDirectorFixedStep, SceneChangeInsideAFrameStopsItsCatchUp) {
    const RefPtr<Scene> next = Scene::create();
    const RefPtr<StepCounter> nextCounter = make<StepCounter>();
    nextCounter->scheduleUpdate();
    next->addChild(nextCounter);
    director().replaceScene(next, 4 * kInterval, {0, 0, 0});
    EXPECT_EQ(frame(1.0), 1u);  // the fade starts: one interval of four
    // Five intervals pending, but the second interval of the fade reaches
    // half-way and the new scene takes over: the catch-up stops there.
    EXPECT_EQ(frame(5.0), 1u);
    EXPECT_EQ(director().runningScene(), next.get());
    EXPECT_TRUE(nextCounter->steps.empty());
    EXPECT_EQ(pending(), 0.0);
}

TEST_F(CoreDirectorFixedStep, PauseRunsNothingAndClearsPending) {
    frame(1.9);
    director().pause();
    EXPECT_EQ(frame(10.0), 0u);
    director().resume();
    EXPECT_EQ(frame(30.0), 1u);  // time since the resume is not counted before it
    EXPECT_EQ(pending(), 0.0);
}

TEST_F(CoreDirectorFixedStep, VariableStepModeRunsOneStepOfTheElapsedTime) {
    director().setFixedStep(false);
    EXPECT_EQ(frame(3.0), 1u);
    EXPECT_NEAR(counter->steps.back(), 3 * kInterval, 1e-6);
}

}  // namespace
}  // namespace engine::test
