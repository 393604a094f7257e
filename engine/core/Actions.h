// The timed actions: move, scale, fade, rotate, delay, call back, sequence and
// repeat forever. Every action captures its start values when it starts, so
// "to" actions go from wherever the node is at that moment.
//
//   node->runAction(Sequence::create({FadeIn::create(0.5), DelayTime::create(2.0),
//                                     CallFunc::create([](Node* sender) { ... })}));
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Geometry.h"

namespace engine {

namespace tween {

// The node properties that actions animate: how to read and write each one.
struct Position {
    using Value = Vec2;
    static Value get(const Node& node);
    static void set(Node& node, Value value);
};
struct Scale {
    using Value = Vec2;  // x and y scale
    static Value get(const Node& node);
    static void set(Node& node, Value value);
};
struct Opacity {
    using Value = float;  // rounded to 0..255 when set
    static Value get(const Node& node);
    static void set(Node& node, Value value);
};
struct Rotation {
    using Value = float;
    static Value get(const Node& node);
    static void set(Node& node, Value value);
};

// Takes one property linearly from its value at the start to a target, or by
// an amount when relative.
template <class Property>
class Tween : public Action {
  public:
    using Value = typename Property::Value;

  protected:
    Tween(double duration, Value value, bool relative)
        : Action(duration), value_(value), relative_(relative) {}
    void onStart(Node& target) override;
    void update(double progress) override;

  private:
    Value value_;
    bool relative_;
    Value from_{};
    Value to_{};
};

}  // namespace tween

class MoveTo final : public tween::Tween<tween::Position> {
  public:
    static RefPtr<MoveTo> create(double duration, Vec2 to);
    MoveTo(double duration, Vec2 to) : Tween(duration, to, false) {}
};

class MoveBy final : public tween::Tween<tween::Position> {
  public:
    static RefPtr<MoveBy> create(double duration, Vec2 delta);
    MoveBy(double duration, Vec2 delta) : Tween(duration, delta, true) {}
};

class ScaleTo final : public tween::Tween<tween::Scale> {
  public:
    static RefPtr<ScaleTo> create(double duration, float scale);
    static RefPtr<ScaleTo> create(double duration, float scaleX, float scaleY);
    ScaleTo(double duration, float scaleX, float scaleY)
        : Tween(duration, {scaleX, scaleY}, false) {}
};

class FadeTo : public tween::Tween<tween::Opacity> {
  public:
    static RefPtr<FadeTo> create(double duration, std::uint8_t opacity);
    FadeTo(double duration, std::uint8_t opacity) : Tween(duration, opacity, false) {}
};

// Fades to full opacity from the current one.
class FadeIn final : public FadeTo {
  public:
    static RefPtr<FadeIn> create(double duration);
    explicit FadeIn(double duration) : FadeTo(duration, 255) {}
};

// Fades to zero opacity from the current one.
class FadeOut final : public FadeTo {
  public:
    static RefPtr<FadeOut> create(double duration);
    explicit FadeOut(double duration) : FadeTo(duration, 0) {}
};

// Turns from the current rotation straight to the given angle (degrees,
// clockwise), without wrapping: from 350 to 10 it turns back 340 degrees.
class RotateTo final : public tween::Tween<tween::Rotation> {
  public:
    static RefPtr<RotateTo> create(double duration, float degrees);
    RotateTo(double duration, float degrees) : Tween(duration, degrees, false) {}
};

class RotateBy final : public tween::Tween<tween::Rotation> {
  public:
    static RefPtr<RotateBy> create(double duration, float degrees);
    RotateBy(double duration, float degrees) : Tween(duration, degrees, true) {}
};

class DelayTime final : public Action {
  public:
    static RefPtr<DelayTime> create(double duration);
    explicit DelayTime(double duration) : Action(duration) {}

  protected:
    void update(double) override {}
};

// Calls back once, with the node it runs on as the sender. The node stays
// alive until the callback returns, even if the callback removes it.
class CallFunc final : public Action {
  public:
    using Callback = std::function<void(Node* sender)>;
    static RefPtr<CallFunc> create(Callback callback);
    explicit CallFunc(Callback callback);

  protected:
    void onStart(Node& target) override;
    void update(double progress) override;

  private:
    Callback callback_;
    bool called_ = false;
};

// Runs its actions one after another; time left over when one ends goes to
// the next, so an instant action right after a timed one runs in the same step.
class Sequence final : public Action {
  public:
    static RefPtr<Sequence> create(std::vector<RefPtr<Action>> actions);
    explicit Sequence(std::vector<RefPtr<Action>> actions);

    void step(double dt) override;

  protected:
    void onStart(Node& target) override;
    void update(double) override {}
    void onStop() override;

  private:
    std::vector<RefPtr<Action>> actions_;
    std::size_t current_ = 0;
};

// Restarts its action every time it ends; never done.
class RepeatForever final : public Action {
  public:
    static RefPtr<RepeatForever> create(RefPtr<Action> action);
    explicit RepeatForever(RefPtr<Action> action);

    void step(double dt) override;

  protected:
    void onStart(Node& target) override;
    void update(double) override {}
    void onStop() override;

  private:
    RefPtr<Action> action_;
};

}  // namespace engine
