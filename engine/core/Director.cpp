#include "engine/core/Director.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// At exit the scene is released while the director is still whole, since
// nodes leaving the scene reach the director.
struct Holder {
    std::unique_ptr<Director> director;
    ~Holder() {
        if (director) {
            director->shutdown();
        }
    }
};

std::unique_ptr<Director>& slot() {
    static Holder holder;
    return holder.director;
}

}  // namespace

Director& Director::instance() {
    std::unique_ptr<Director>& d = slot();
    if (!d) {
        d = std::make_unique<Director>();
    }
    return *d;
}

void Director::resetInstance() {
    std::unique_ptr<Director>& d = slot();
    if (d) {
        d->shutdown();  // scene callbacks may still reach the director here
        d.reset();
    }
}

Director::Director() : clock_(std::make_unique<SystemClock>()) {}

Director::~Director() {
    shutdown();
}

void Director::shutdown() {
    request_.reset();
    fade_.reset();
    input_.cancelAllTouches();
    if (running_) {
        const RefPtr<Scene> old = std::move(running_);
        old->onExit();
        old->cleanup();
    }
}

void Director::setDesignSize(Size size) {
    if (size.width > 0.f && size.height > 0.f) {
        designSize_ = size;
        needsRedraw_ = true;
    }
}

void Director::setFrameSink(FrameSink* sink) {
    sink_ = sink;
    needsRedraw_ = true;
}

void Director::setClock(std::unique_ptr<Clock> clock) {
    if (clock) {
        clock_ = std::move(clock);
        lastFrameTime_.reset();
    }
}

void Director::setFrameInterval(double seconds) {
    steps_.setInterval(seconds);
}

// ---- scenes --------------------------------------------------------------------

void Director::runWithScene(RefPtr<Scene> scene) {
    if (!running_ && !request_ && scene) {
        switchTo(std::move(scene));
    } else {
        replaceScene(std::move(scene));
    }
}

void Director::replaceScene(RefPtr<Scene> scene) {
    if (scene) {
        request_ = SceneRequest{std::move(scene), std::nullopt, {}};
    }
}

void Director::replaceScene(RefPtr<Scene> scene, double duration, Color3B color) {
    if (scene) {
        request_ = SceneRequest{std::move(scene), duration, color};
    }
}

void Director::applySceneRequest() {
    if (!request_ || fade_) {
        return;  // a second request waits for the fade in progress
    }
    SceneRequest request = std::move(*request_);
    request_.reset();
    if (request.fadeDuration && running_) {
        fade_.emplace(std::move(request.scene), *request.fadeDuration, request.fadeColor);
        input_.cancelAllTouches();
        needsRedraw_ = true;
    } else {
        switchTo(std::move(request.scene));
    }
}

void Director::switchTo(RefPtr<Scene> scene) {
    input_.cancelAllTouches();
    const RefPtr<Scene> old = std::move(running_);
    if (old) {
        old->onExit();
        old->cleanup();
    }
    running_ = std::move(scene);
    if (running_) {
        running_->onEnter();
    }
    steps_.clear();
    needsRedraw_ = true;
}

void Director::pause() {
    paused_ = true;
    steps_.clear();
}

void Director::resume() {
    if (paused_) {
        paused_ = false;
        lastFrameTime_.reset();  // time spent paused does not count
    }
}

// ---- the frame -----------------------------------------------------------------

double Director::measureFrame() {
    clock_->beginFrame(steps_.interval());
    const double now = clock_->now();
    // The first frame after the timing starts (a new clock, a resume) counts as
    // one interval: the time before it was not spent running the game.
    const double elapsed =
        lastFrameTime_ ? std::max(0.0, now - *lastFrameTime_) : steps_.interval();
    lastFrameTime_ = now;
    return elapsed;
}

void Director::mainLoopOnce() {
    const double elapsed = measureFrame();
    if (paused_) {
        steps_.clear();
        steps_.endFrame();
    } else if (fixedStep_) {
        double dt = steps_.beginFrame(elapsed);
        applySceneRequest();
        do {
            runStep(dt);
        } while (!paused_ && steps_.nextStep(dt));
        steps_.endFrame();
    } else {
        applySceneRequest();
        runStep(elapsed);
    }
    drawIfNeeded();
    ++frames_;
}

void Director::runStep(double dt) {
    if (running_) {
        const RefPtr<Scene> scene = running_;
        scheduler_.step(*scene, dt);
    }
    if (fade_) {
        needsRedraw_ = true;
        if (fade_->advance(dt)) {
            switchTo(fade_->takeNextScene());
        }
        if (fade_->isFinished()) {
            fade_.reset();
        }
    }
}

void Director::drawIfNeeded() {
    if (!needsRedraw_ || sink_ == nullptr) {
        return;
    }
    frame_.clear();
    if (running_) {
        running_->visit(frame_);
    }
    if (fade_) {
        fade_->draw(frame_, designSize_);
    }
    sink_->drawFrame(frame_);
    needsRedraw_ = false;
}

// ---- input ---------------------------------------------------------------------

void Director::touchBegan(int id, Vec2 location) {
    if (running_ && !fade_) {
        const RefPtr<Scene> scene = running_;
        input_.touchBegan(*scene, id, location);
    }
}

void Director::touchMoved(int id, Vec2 location) {
    input_.touchMoved(id, location);
}

void Director::touchEnded(int id, Vec2 location) {
    input_.touchEnded(id, location);
}

void Director::touchCancelled(int id) {
    input_.touchCancelled(id);
}

void Director::keyReleased(int keyCode) {
    if (running_ && !fade_) {
        const RefPtr<Scene> scene = running_;
        input_.keyReleased(*scene, keyCode);
    }
}

bool Director::keyPressed(int keyCode) {
    if (running_ && !fade_) {
        const RefPtr<Scene> scene = running_;
        return input_.keyPressed(*scene, keyCode);
    }
    return false;
}

}  // namespace engine
