// The fixed-step update rule. Every frame runs the updates at least once with
// a step of one frame interval, and again while at least one more interval of
// real time is pending; what is not used carries over to the next frame, as a
// debt when the first step ran ahead of real time. More than 20 pending
// intervals give a single step of all the pending time instead. A clear (a
// scene change, a pause, or a frame timed as zero) drops what is pending: no
// further step runs in that frame and nothing carries over from it.
//
//   double dt = steps.beginFrame(elapsed);
//   do { runUpdates(dt); } while (steps.nextStep(dt));
//   steps.endFrame();
#pragma once

namespace engine {

class FixedStep {
  public:
    static constexpr int kMaxPendingIntervals = 20;

    explicit FixedStep(double interval = 1.0 / 60.0) : interval_(interval) {}

    // Non-positive or NaN intervals are ignored.
    void setInterval(double interval);
    double interval() const { return interval_; }

    // Adds the frame's real elapsed time; returns the length of its first step.
    double beginFrame(double elapsed);
    // True, with the length of the step in `dt`, while another step is due.
    bool nextStep(double& dt);
    void endFrame();
    void clear();

    // Real time not yet run (negative: the updates are ahead of real time).
    double pending() const { return pending_; }

  private:
    double interval_;
    double pending_ = 0.0;
    bool cleared_ = false;
};

}  // namespace engine
