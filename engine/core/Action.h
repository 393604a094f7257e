// Base of the timed actions that animate a node (see Actions.h for the set).
// An action runs on one node at a time: Node::runAction starts it, the
// scheduler steps it at every update step, and it is removed when done or when
// stopped. Progress is linear in time; the last step lands exactly on the end.
#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
  public:
    static constexpr int kNoTag = -1;
    // Steps within this much of the end count as reaching it, so that a 0.5 s
    // action ends on the 30th frame of 1/60 s despite rounding.
    static constexpr double kTimeEpsilon = 1e-6;

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    double duration() const { return duration_; }
    double elapsed() const { return elapsed_; }
    // The node it runs on; null when not running.
    Node* target() const { return target_; }
    bool isDone() const { return done_; }
    // Time of the last step beyond the end (passed on by sequences).
    double leftover() const;

    // Engine use (Node, Scheduler, composite actions).
    void start(Node& target);
    virtual void step(double dt);
    void stop();

  protected:
    explicit Action(double duration);
    ~Action() override = default;

    // Captures the start values from the node.
    virtual void onStart(Node& target);
    // Applies the progress, 0 at the start and 1 at the end.
    virtual void update(double progress) = 0;
    virtual void onStop();

    // The running node; only valid while target() is not null.
    Node& node() const { return *target_; }
    void markDone() { done_ = true; }
    void addElapsed(double dt) { elapsed_ += dt; }

  private:
    double duration_;
    double elapsed_ = 0.0;
    Node* target_ = nullptr;
    bool done_ = false;
    int tag_ = kNoTag;
};

}  // namespace engine
