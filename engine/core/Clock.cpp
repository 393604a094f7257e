#include "engine/core/Clock.h"

#include <cmath>  // std::floor for whole simulated seconds

namespace engine {

SystemClock::SystemClock() : start_(std::chrono::steady_clock::now()) {}

double SystemClock::now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

std::int64_t SystemClock::epochSeconds() const {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void VirtualClock::beginFrame(double frameInterval) {
    advance(frameInterval);
}

void VirtualClock::advance(double seconds) {
    if (seconds > 0.0) {
        time_ += seconds;
    }
}

std::int64_t VirtualClock::epochSeconds() const {
    return epoch_ + static_cast<std::int64_t>(std::floor(time_));
}

}  // namespace engine
