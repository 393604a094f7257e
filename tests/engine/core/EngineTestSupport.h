// Shared set-up for the engine core tests: a fresh director on a virtual
// clock (exactly 1/60 s per frame) running one scene, a frame sink that keeps
// the last frame, and helpers to run frames and feed touches.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/DrawList.h"
#include "engine/core/Scene.h"

namespace engine::test {

class RecordingSink final : public FrameSink {
  public:
    void drawFrame(const DrawList& frame) override {
        ++frames;
        last = frame.quads();
    }
    int frames = 0;
    std::vector<DrawQuad> last;
};

// A clock the test moves by hand; frames do not move it.
class ManualClock final : public Clock {
  public:
    void beginFrame(double) override {}
    double now() const override { return time; }
    std::int64_t epochSeconds() const override { return static_cast<std::int64_t>(time); }
    double time = 0.0;
};

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::resetInstance();
        director().setClock(std::make_unique<VirtualClock>());
        director().setFrameSink(&sink);
        scene = Scene::create();
        director().runWithScene(scene);
    }
    void TearDown() override { Director::resetInstance(); }

    static Director& director() { return Director::instance(); }

    void runFrames(int n) {
        for (int i = 0; i < n; ++i) {
            director().mainLoopOnce();
        }
    }
    void tap(Vec2 p, int id = 1) {
        director().touchBegan(id, p);
        director().touchEnded(id, p);
    }

    RecordingSink sink;
    RefPtr<Scene> scene;
};

}  // namespace engine::test
