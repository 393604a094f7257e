// The director: owns the running scene, the clock and the frame loop, and is
// where the host feeds input. One instance per process (instance()); tests
// start afresh with resetInstance().
//
// A frame (mainLoopOnce):
//   1. reads the clock; while paused nothing runs,
//   2. applies a requested scene change (a fade starts here),
//   3. runs update steps: actions, per-frame updates, one-shot schedules and
//      the fade, either one step of the elapsed time or the fixed-step rule
//      of FixedStep.h,
//   4. draws the running scene to the frame sink, only when something visible
//      changed since the last drawn frame.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Clock.h"
#include "engine/core/DrawList.h"
#include "engine/core/FixedStep.h"
#include "engine/core/InputDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFade.h"
#include "engine/core/Scheduler.h"

namespace engine {

class Director {
  public:
    static Director& instance();
    // Exits and releases the running scene and starts a fresh director.
    static void resetInstance();

    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // ---- window and output -------------------------------------------------
    // The window size in design units (640 x 1136 until the host sets it).
    // Scenes and layers made afterwards take this size.
    Size designSize() const { return designSize_; }
    void setDesignSize(Size size);
    // Receives each drawn frame; not owned; null draws nothing.
    void setFrameSink(FrameSink* sink);
    // The next frame is drawn even if nothing changed (window exposed, etc.).
    void setNeedsRedraw() { needsRedraw_ = true; }
    bool needsRedraw() const { return needsRedraw_; }

    // ---- time ----------------------------------------------------------------
    void setClock(std::unique_ptr<Clock> clock);
    Clock& clock() { return *clock_; }
    // Seconds per frame (1/60 by default); non-positive values are ignored.
    void setFrameInterval(double seconds);
    double frameInterval() const { return steps_.interval(); }
    void setFixedStep(bool on) { fixedStep_ = on; }
    bool isFixedStep() const { return fixedStep_; }
    const FixedStep& fixedStep() const { return steps_; }
    // The wall clock in whole seconds, from the director's clock.
    std::int64_t nowSeconds() const { return clock_->epochSeconds(); }
    std::uint64_t frameCount() const { return frames_; }

    // ---- scenes --------------------------------------------------------------
    // Runs the scene at once when none is running; otherwise the same as
    // replaceScene.
    void runWithScene(RefPtr<Scene> scene);
    // The scene takes over at the start of the next frame, so a callback may
    // ask for it while the old scene is still running.
    void replaceScene(RefPtr<Scene> scene);
    // The same through a fade of `color` lasting `duration` seconds.
    void replaceScene(RefPtr<Scene> scene, double duration, Color3B color);
    Scene* runningScene() const { return running_.get(); }
    bool isFading() const { return fade_.has_value(); }

    // While paused no update step runs: no actions, updates, schedules or fades.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // Asks the host to end the application.
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }

    void mainLoopOnce();

    // Exits and releases the running scene and cancels touches and requests.
    void shutdown();

    // ---- input from the host (design units, origin at the bottom-left) --------
    // Ignored while no scene runs or a fade is in progress.
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id);
    void keyReleased(int keyCode);
    // True when a listener used the key.
    bool keyPressed(int keyCode);
    InputDispatcher& input() { return input_; }

  private:
    struct SceneRequest {
        RefPtr<Scene> scene;
        std::optional<double> fadeDuration;
        Color3B fadeColor;
    };

    double measureFrame();
    void applySceneRequest();
    void switchTo(RefPtr<Scene> scene);
    void runStep(double dt);
    void drawIfNeeded();

    Size designSize_{640.f, 1136.f};
    FrameSink* sink_ = nullptr;
    bool needsRedraw_ = true;
    DrawList frame_;

    std::unique_ptr<Clock> clock_;
    std::optional<double> lastFrameTime_;  // unset: the next frame counts as one interval
    FixedStep steps_;
    bool fixedStep_ = false;
    std::uint64_t frames_ = 0;

    Scheduler scheduler_;
    InputDispatcher input_;
    RefPtr<Scene> running_;
    std::optional<SceneRequest> request_;
    std::optional<SceneFade> fade_;
    bool paused_ = false;
    bool ended_ = false;
};

}  // namespace engine
