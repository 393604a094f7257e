// The clock of a headless run: every frame is exactly 1/60 s, whatever frame
// interval the game asks for, so a script's timing never depends on the
// machine. Time is counted in frames, so it does not drift.
#pragma once

#include <cstdint>

#include "engine/core/Clock.h"

namespace desktop {

class HeadlessClock final : public engine::Clock {
  public:
    static constexpr int kFramesPerSecond = 60;

    explicit HeadlessClock(std::int64_t epochSeconds) : epoch_(epochSeconds) {}

    void beginFrame(double) override { ++frames_; }
    double now() const override { return static_cast<double>(frames_) / kFramesPerSecond; }
    std::int64_t epochSeconds() const override { return epoch_ + frames_ / kFramesPerSecond; }

    std::int64_t frames() const { return frames_; }
    std::int64_t epoch() const { return epoch_; }

  private:
    std::int64_t epoch_;
    std::int64_t frames_ = 0;
};

// Frames a headless run needs for `seconds` of clock time: whole frames,
// rounded up, with a little slack so that 1.0 s is 60 frames and not 61.
std::int64_t framesForSeconds(double seconds);

}  // namespace desktop
