#include "engine/core/Actions.h"

#include <algorithm>
#include <cmath>  // std::lround for opacity steps
#include <limits>
#include <utility>

#include "engine/core/Node.h"

namespace engine {

namespace {

float lerp(float a, float b, double t) {
    return a + (b - a) * static_cast<float>(t);
}

Vec2 lerp(Vec2 a, Vec2 b, double t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}

double totalDuration(const std::vector<RefPtr<Action>>& actions) {
    double sum = 0.0;
    for (const RefPtr<Action>& a : actions) {
        sum += a->duration();
    }
    return sum;
}

std::vector<RefPtr<Action>> withoutNulls(std::vector<RefPtr<Action>> actions) {
    std::erase(actions, nullptr);
    return actions;
}

// A repeated action shorter than this runs once per step, never in a loop.
constexpr int kMaxRepeatsPerStep = 1000;

}  // namespace

// ---- move --------------------------------------------------------------------

RefPtr<MoveTo> MoveTo::create(double duration, Vec2 to) {
    return make<MoveTo>(duration, to);
}
MoveTo::MoveTo(double duration, Vec2 to) : Action(duration), to_(to) {}
void MoveTo::onStart(Node& target) {
    from_ = target.position();
}
void MoveTo::update(double progress) {
    node().setPosition(lerp(from_, to_, progress));
}

RefPtr<MoveBy> MoveBy::create(double duration, Vec2 delta) {
    return make<MoveBy>(duration, delta);
}
MoveBy::MoveBy(double duration, Vec2 delta) : Action(duration), delta_(delta) {}
void MoveBy::onStart(Node& target) {
    from_ = target.position();
}
void MoveBy::update(double progress) {
    node().setPosition(lerp(from_, from_ + delta_, progress));
}

// ---- scale -------------------------------------------------------------------

RefPtr<ScaleTo> ScaleTo::create(double duration, float scale) {
    return make<ScaleTo>(duration, scale, scale);
}
RefPtr<ScaleTo> ScaleTo::create(double duration, float scaleX, float scaleY) {
    return make<ScaleTo>(duration, scaleX, scaleY);
}
ScaleTo::ScaleTo(double duration, float scaleX, float scaleY)
    : Action(duration), toX_(scaleX), toY_(scaleY) {}
void ScaleTo::onStart(Node& target) {
    fromX_ = target.scaleX();
    fromY_ = target.scaleY();
}
void ScaleTo::update(double progress) {
    node().setScale(lerp(fromX_, toX_, progress), lerp(fromY_, toY_, progress));
}

// ---- fade --------------------------------------------------------------------

RefPtr<FadeTo> FadeTo::create(double duration, std::uint8_t opacity) {
    return make<FadeTo>(duration, opacity);
}
FadeTo::FadeTo(double duration, std::uint8_t opacity) : Action(duration), to_(opacity) {}
void FadeTo::onStart(Node& target) {
    from_ = target.opacity();
}
void FadeTo::update(double progress) {
    const double value = from_ + (static_cast<double>(to_) - from_) * progress;
    node().setOpacity(static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L)));
}

RefPtr<FadeIn> FadeIn::create(double duration) {
    return make<FadeIn>(duration);
}
RefPtr<FadeOut> FadeOut::create(double duration) {
    return make<FadeOut>(duration);
}

// ---- rotate ------------------------------------------------------------------

RefPtr<RotateTo> RotateTo::create(double duration, float degrees) {
    return make<RotateTo>(duration, degrees);
}
RotateTo::RotateTo(double duration, float degrees) : Action(duration), to_(degrees) {}
void RotateTo::onStart(Node& target) {
    from_ = target.rotation();
}
void RotateTo::update(double progress) {
    node().setRotation(lerp(from_, to_, progress));
}

RefPtr<RotateBy> RotateBy::create(double duration, float degrees) {
    return make<RotateBy>(duration, degrees);
}
RotateBy::RotateBy(double duration, float degrees) : Action(duration), delta_(degrees) {}
void RotateBy::onStart(Node& target) {
    from_ = target.rotation();
}
void RotateBy::update(double progress) {
    node().setRotation(lerp(from_, from_ + delta_, progress));
}

// ---- delay and call back -----------------------------------------------------

RefPtr<DelayTime> DelayTime::create(double duration) {
    return make<DelayTime>(duration);
}

RefPtr<CallFunc> CallFunc::create(Callback callback) {
    return make<CallFunc>(std::move(callback));
}
CallFunc::CallFunc(Callback callback) : Action(0.0), callback_(std::move(callback)) {}
void CallFunc::onStart(Node&) {
    called_ = false;
}
void CallFunc::update(double) {
    if (called_) {
        return;
    }
    called_ = true;
    if (callback_) {
        const RefPtr<Node> keepAlive(&node());
        callback_(keepAlive.get());
    }
}

// ---- sequence ----------------------------------------------------------------

RefPtr<Sequence> Sequence::create(std::vector<RefPtr<Action>> actions) {
    return make<Sequence>(std::move(actions));
}

Sequence::Sequence(std::vector<RefPtr<Action>> actions)
    : Action(totalDuration(withoutNulls(actions))), actions_(withoutNulls(std::move(actions))) {}

void Sequence::onStart(Node& target) {
    current_ = 0;
    if (!actions_.empty()) {
        actions_.front()->start(target);
    }
}

void Sequence::step(double dt) {
    if (target() == nullptr || isDone()) {
        return;
    }
    addElapsed(dt);
    double remaining = dt;
    while (current_ < actions_.size()) {
        const RefPtr<Action> action = actions_[current_];
        action->step(remaining);
        if (target() == nullptr) {
            return;  // a callback stopped the whole sequence
        }
        if (!action->isDone()) {
            return;
        }
        remaining = action->leftover();
        action->stop();
        if (++current_ < actions_.size()) {
            actions_[current_]->start(node());
        }
    }
    markDone();
}

void Sequence::onStop() {
    if (current_ < actions_.size()) {
        actions_[current_]->stop();
    }
}

// ---- repeat forever ----------------------------------------------------------

RefPtr<RepeatForever> RepeatForever::create(RefPtr<Action> action) {
    return make<RepeatForever>(std::move(action));
}

RepeatForever::RepeatForever(RefPtr<Action> action)
    : Action(std::numeric_limits<double>::infinity()), action_(std::move(action)) {}

void RepeatForever::onStart(Node& target) {
    if (action_) {
        action_->start(target);
    }
}

void RepeatForever::step(double dt) {
    if (target() == nullptr) {
        return;
    }
    if (!action_) {
        markDone();
        return;
    }
    addElapsed(dt);
    double remaining = dt;
    for (int cycle = 0; cycle < kMaxRepeatsPerStep; ++cycle) {
        action_->step(remaining);
        if (target() == nullptr || !action_->isDone()) {
            return;
        }
        remaining = action_->leftover();
        action_->stop();
        action_->start(node());
        if (remaining <= 0.0 || action_->duration() <= kTimeEpsilon) {
            return;
        }
    }
}

void RepeatForever::onStop() {
    if (action_) {
        action_->stop();
    }
}

}  // namespace engine
