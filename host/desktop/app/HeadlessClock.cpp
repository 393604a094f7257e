#include "host/desktop/app/HeadlessClock.h"

#include <cmath>  // std::ceil

namespace desktop {

std::int64_t framesForSeconds(double seconds) {
    if (!(seconds > 0.0)) {
        return 0;
    }
    constexpr double kSlack = 1e-6;
    return static_cast<std::int64_t>(std::ceil(seconds * HeadlessClock::kFramesPerSecond - kSlack));
}

}  // namespace desktop
