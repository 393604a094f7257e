#include "engine/core/Actions.h"

#include <algorithm>
#include <cmath>  // std::lround for opacity steps
#include <limits>
#include <utility>

#include "engine/core/CallbackScope.h"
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

// ---- property tweens -----------------------------------------------------------

namespace tween {

Vec2 Position::get(const Node& node) {
    return node.position();
}
void Position::set(Node& node, Vec2 value) {
    node.setPosition(value);
}
Vec2 Scale::get(const Node& node) {
    return {node.scaleX(), node.scaleY()};
}
void Scale::set(Node& node, Vec2 value) {
    node.setScale(value.x, value.y);
}
float Opacity::get(const Node& node) {
    return node.opacity();
}
void Opacity::set(Node& node, float value) {
    node.setOpacity(static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L)));
}
float Rotation::get(const Node& node) {
    return node.rotation();
}
void Rotation::set(Node& node, float value) {
    node.setRotation(value);
}

template <class Property>
void Tween<Property>::onStart(Node& target) {
    from_ = Property::get(target);
    to_ = relative_ ? from_ + value_ : value_;
}

template <class Property>
void Tween<Property>::update(double progress) {
    Property::set(node(), lerp(from_, to_, progress));
}

template class Tween<Position>;
template class Tween<Scale>;
template class Tween<Opacity>;
template class Tween<Rotation>;

}  // namespace tween

RefPtr<MoveTo> MoveTo::create(double duration, Vec2 to) {
    return make<MoveTo>(duration, to);
}
RefPtr<MoveBy> MoveBy::create(double duration, Vec2 delta) {
    return make<MoveBy>(duration, delta);
}
RefPtr<ScaleTo> ScaleTo::create(double duration, float scale) {
    return make<ScaleTo>(duration, scale, scale);
}
RefPtr<ScaleTo> ScaleTo::create(double duration, float scaleX, float scaleY) {
    return make<ScaleTo>(duration, scaleX, scaleY);
}
RefPtr<FadeTo> FadeTo::create(double duration, std::uint8_t opacity) {
    return make<FadeTo>(duration, opacity);
}
RefPtr<FadeIn> FadeIn::create(double duration) {
    return make<FadeIn>(duration);
}
RefPtr<FadeOut> FadeOut::create(double duration) {
    return make<FadeOut>(duration);
}
RefPtr<RotateTo> RotateTo::create(double duration, float degrees) {
    return make<RotateTo>(duration, degrees);
}
RefPtr<RotateBy> RotateBy::create(double duration, float degrees) {
    return make<RotateBy>(duration, degrees);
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
        const CallbackScope scope;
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
