// Where the director reads time: a monotonic frame clock and the wall clock in
// whole seconds ("now" for cool-downs and prompts), both from one source.
// The system clock follows real time; the virtual clock advances by exactly
// one frame interval per frame, for tests and the headless mode.
#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

class Clock {
  public:
    virtual ~Clock() = default;
    // Called by the director at the start of every frame.
    virtual void beginFrame(double frameInterval) = 0;
    // Seconds on a monotonic scale; only differences matter.
    virtual double now() const = 0;
    // Whole seconds since 1970-01-01 UTC.
    virtual std::int64_t epochSeconds() const = 0;
};

class SystemClock final : public Clock {
  public:
    SystemClock();
    void beginFrame(double) override {}
    double now() const override;
    std::int64_t epochSeconds() const override;

  private:
    std::chrono::steady_clock::time_point start_;
};

class VirtualClock final : public Clock {
  public:
    // `epochSeconds` is the wall-clock time at simulated time zero.
    explicit VirtualClock(std::int64_t epochSeconds = 0) : epoch_(epochSeconds) {}
    void beginFrame(double frameInterval) override;
    double now() const override { return time_; }
    std::int64_t epochSeconds() const override;

    void setEpochSeconds(std::int64_t seconds) { epoch_ = seconds; }
    // Moves simulated time on without a frame (negative values are ignored).
    void advance(double seconds);

  private:
    double time_ = 0.0;
    std::int64_t epoch_;
};

}  // namespace engine
