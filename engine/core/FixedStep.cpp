#include "engine/core/FixedStep.h"

namespace engine {

void FixedStep::setInterval(double interval) {
    if (interval > 0.0) {
        interval_ = interval;
    }
}

double FixedStep::beginFrame(double elapsed) {
    cleared_ = false;
    if (!(elapsed > 0.0)) {
        clear();
        return interval_;
    }
    pending_ += elapsed;
    if (pending_ > kMaxPendingIntervals * interval_) {
        const double all = pending_;
        pending_ = 0.0;
        return all;
    }
    pending_ -= interval_;
    return interval_;
}

bool FixedStep::nextStep(double& dt) {
    if (cleared_ || pending_ < interval_) {
        return false;
    }
    pending_ -= interval_;
    dt = interval_;
    return true;
}

void FixedStep::endFrame() {
    if (cleared_) {
        pending_ = 0.0;
    }
    cleared_ = false;
}

void FixedStep::clear() {
    pending_ = 0.0;
    cleared_ = true;
}

}  // namespace engine
