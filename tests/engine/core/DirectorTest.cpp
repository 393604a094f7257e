// The director's frame: drawing only when something visible changed, scene
// changes (immediate, deferred, through a fade), the clock, and ending.
#include "engine/core/Director.h"

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/core/Actions.h"
#include "engine/core/Layer.h"
#include "tests/support/NamedCase.h"

namespace engine::test {
namespace {

using test_support::PrintTo;

class CoreDirectorFrames : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        layer = LayerColor::create({10, 20, 30, 255}, {50, 50});
        scene->addChild(layer);
        runFrames(1);
        drawn = sink.frames;
    }
    int newFrames() {
        const int n = sink.frames - drawn;
        drawn = sink.frames;
        return n;
    }
    RefPtr<LayerColor> layer;
    int drawn = 0;
};

TEST_F(CoreDirectorFrames, NothingChangedDrawsNothing) {
    runFrames(10);
    EXPECT_EQ(newFrames(), 0);
}

struct ChangeCase {
    const char* name;
    void (*change)(Node&);
    bool drawsAgain;
};

class DirectorRedraw : public CoreDirectorFrames,
                       public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(DirectorRedraw, VisibleChangeDrawsOneFrame) {
    GetParam().change(*layer);
    runFrames(3);
    EXPECT_EQ(newFrames(), GetParam().drawsAgain ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Core, DirectorRedraw,
    ::testing::Values(ChangeCase{"Position", [](Node& n) { n.setPosition(1, 2); }, true},
                      ChangeCase{"Scale", [](Node& n) { n.setScale(2.f); }, true},
                      ChangeCase{"Rotation", [](Node& n) { n.setRotation(5.f); }, true},
                      ChangeCase{"Colour",
                                 [](Node& n) {
                                     n.setColor({1, 1, 1});
                                 },
                                 true},
                      ChangeCase{"Opacity", [](Node& n) { n.setOpacity(3); }, true},
                      ChangeCase{"Visibility", [](Node& n) { n.setVisible(false); }, true},
                      ChangeCase{"ContentSize",
                                 [](Node& n) {
                                     n.setContentSize({1, 1});
                                 },
                                 true},
                      ChangeCase{"ChildAdded", [](Node& n) { n.addChild(Node::create()); }, true},
                      ChangeCase{"Removed", [](Node& n) { n.removeFromParent(); }, true},
                      ChangeCase{"SameValues",
                                 [](Node& n) {
                                     n.setPosition(n.position());
                                     n.setOpacity(n.opacity());
                                     n.setColor(n.color());
                                 },
                                 false},
                      ChangeCase{"TagAndUserValue",
                                 [](Node& n) {
                                     n.setTag(5);
                                     n.setUserValue(6);
                                 },
                                 false}),
    test_support::CaseName{});

TEST_F(CoreDirectorFrames, NodesOutsideTheSceneDoNotCauseDrawing) {
    const RefPtr<Node> loose = Node::create();
    loose->setPosition(5, 5);
    runFrames(2);
    EXPECT_EQ(newFrames(), 0);
}

TEST_F(CoreDirectorFrames, RunningActionDrawsEveryFrameUntilItEnds) {
    layer->runAction(MoveBy::create(0.1, {6, 0}));
    runFrames(10);
    EXPECT_EQ(newFrames(), 6);
}

TEST_F(CoreDirectorFrames, RedrawOnRequestAndWhenTheSinkChanges) {
    director().setNeedsRedraw();
    runFrames(2);
    EXPECT_EQ(newFrames(), 1);
    RecordingSink other;
    director().setFrameSink(&other);
    runFrames(2);
    EXPECT_EQ(other.frames, 1);
    director().setFrameSink(nullptr);
}

TEST_F(CoreDirectorFrames, CountsFrames) {
    const std::uint64_t before = director().frameCount();
    runFrames(7);
    EXPECT_EQ(director().frameCount(), before + 7);
}

// ---- clock ---------------------------------------------------------------------

struct SecondsCase {
    const char* name;
    int frames;
    std::int64_t expected;
};

class VirtualSeconds : public EngineTest, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(VirtualSeconds, NowInWholeSecondsFollowsTheFrames) {
    auto clock = std::make_unique<VirtualClock>(1000);
    director().setClock(std::move(clock));
    runFrames(GetParam().frames);
    EXPECT_EQ(director().nowSeconds(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Core, VirtualSeconds,
                         ::testing::Values(SecondsCase{"AtStart", 0, 1000},
                                           SecondsCase{"JustBeforeOne", 59, 1000},
                                           SecondsCase{"One", 60, 1001},
                                           SecondsCase{"OneEightyOne", 10860, 1181}),
                         test_support::CaseName{});

TEST(CoreSystemClockTime, EpochSecondsIsTodayAndFrameTimeGoesForward) {
    SystemClock clock;
    EXPECT_GT(clock.epochSeconds(), 1'600'000'000);
    const double a = clock.now();
    EXPECT_GE(clock.now(), a);
}

// ---- scenes --------------------------------------------------------------------

class CoreScenes : public EngineTest {};

TEST_F(CoreScenes, ReplaceTakesOverAtTheNextFrameAndCleansTheOldSceneUp) {
    const RefPtr<Node> oldNode = Node::create();
    scene->addChild(oldNode);
    oldNode->runAction(MoveBy::create(1.0, {1, 0}));
    const RefPtr<Scene> next = Scene::create();
    director().replaceScene(next);
    EXPECT_EQ(director().runningScene(), scene.get());
    runFrames(1);
    EXPECT_EQ(director().runningScene(), next.get());
    EXPECT_FALSE(scene->isRunning());
    EXPECT_TRUE(next->isRunning());
    EXPECT_EQ(oldNode->runningActionCount(), 0u);
}

TEST_F(CoreScenes, RunWithSceneWhileOneRunsActsAsReplace) {
    const RefPtr<Scene> next = Scene::create();
    director().runWithScene(next);
    EXPECT_EQ(director().runningScene(), scene.get());
    runFrames(1);
    EXPECT_EQ(director().runningScene(), next.get());
}

TEST_F(CoreScenes, ScenesAndLayersTakeTheDesignSize) {
    director().setDesignSize({852.f, 1136.f});
    EXPECT_EQ(Scene::create()->contentSize(), (Size{852.f, 1136.f}));
    EXPECT_EQ(Layer::create()->contentSize(), (Size{852.f, 1136.f}));
    EXPECT_EQ(LayerColor::create({0, 0, 0, 255})->contentSize(), (Size{852.f, 1136.f}));
    director().setDesignSize({0.f, 10.f});  // unusable: ignored
    EXPECT_EQ(director().designSize(), (Size{852.f, 1136.f}));
}

TEST_F(CoreScenes, FadeCoversTheOldSceneThenUncoversTheNewOne) {
    scene->addChild(LayerColor::create({1, 0, 0, 255}, {10, 10}));
    const RefPtr<Scene> next = Scene::create();
    next->addChild(LayerColor::create({2, 0, 0, 255}, {10, 10}));
    director().replaceScene(next, 0.5, {81, 93, 106});

    std::vector<std::uint8_t> overlay;
    std::vector<int> sceneShown;
    std::vector<bool> fading;
    for (int f = 0; f < 32; ++f) {
        runFrames(1);
        fading.push_back(director().isFading());
        ASSERT_FALSE(sink.last.empty());
        sceneShown.push_back(sink.last.front().corners[0].color.r);
        overlay.push_back(director().isFading() ? sink.last.back().corners[0].color.a : 0);
        if (director().isFading()) {
            EXPECT_EQ(sink.last.back().corners[0].color.g, 93);
        }
    }
    EXPECT_EQ(overlay[0], 17);  // 1/15 of the way to full
    EXPECT_EQ(sceneShown[13], 1);
    EXPECT_EQ(overlay[13], 238);
    EXPECT_EQ(sceneShown[14], 2);  // half-way at 0.25 s: the new scene takes over, fully covered
    EXPECT_EQ(overlay[14], 255);
    EXPECT_EQ(overlay[21], 136);
    EXPECT_EQ(overlay[28], 17);
    EXPECT_EQ(fading[28], true);
    EXPECT_EQ(fading[29], false);  // the fade ends at 0.5 s
    EXPECT_EQ(sink.last.size(), 1u);
}

TEST_F(CoreScenes, TouchesAndKeysAreIgnoredDuringAFade) {
    int touches = 0;
    const RefPtr<TouchListener> listener = TouchListener::create();
    listener->onTouchBegan = [&](const Touch&) { return ++touches > 0; };
    const RefPtr<Scene> next = Scene::create();
    next->addTouchListener(listener);
    director().replaceScene(next, 0.5, {0, 0, 0});
    runFrames(20);  // past half-way: the next scene runs, still fading
    tap({1, 1});
    EXPECT_EQ(touches, 0);
    runFrames(20);
    tap({1, 1});
    EXPECT_EQ(touches, 1);
}

TEST_F(CoreScenes, EndIsReportedToTheHost) {
    EXPECT_FALSE(director().hasEnded());
    director().end();
    EXPECT_TRUE(director().hasEnded());
}

}  // namespace
}  // namespace engine::test
