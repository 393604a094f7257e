#include "host/desktop/activity/StandInOverlay.h"

#include <cmath>  // std::ceil, std::isfinite

namespace desktop {
namespace {

// Frame times add up with rounding errors (120 steps of 1/60 s fall short of
// 2 s by a hair); a deadline this close counts as reached.
constexpr double kTimeSlack = 1e-9;

}  // namespace

const char* overlayName(OverlayKind kind) {
    switch (kind) {
        case OverlayKind::Interstitial:
            return "interstitial";
        case OverlayKind::Reward:
            return "reward";
        case OverlayKind::Achievements:
            return "achievements";
        case OverlayKind::None:
            break;
    }
    return nullptr;
}

bool StandInOverlay::start(OverlayKind kind) {
    if (active() || kind == OverlayKind::None) {
        return false;
    }
    kind_ = kind;
    elapsed_ = 0.0;
    return true;
}

bool StandInOverlay::update(double seconds) {
    // A NaN or infinite step would spoil elapsed_ for good, and a negative one would run the
    // countdown backwards.
    if (!active() || !std::isfinite(seconds) || seconds <= 0.0) {
        return false;
    }
    elapsed_ += seconds;
    if (kind_ == OverlayKind::Interstitial && reached(kInterstitialSeconds)) {
        close();
    } else if (kind_ == OverlayKind::Reward && reached(kRewardSeconds)) {
        close();
        return true;
    }
    return false;
}

void StandInOverlay::tap() {
    if (kind_ == OverlayKind::Achievements ||
        (kind_ == OverlayKind::Interstitial && reached(kInterstitialTapAfter))) {
        close();
    }
}

bool StandInOverlay::finishReward() {
    if (kind_ != OverlayKind::Reward) {
        return false;
    }
    close();
    return true;
}

int StandInOverlay::rewardSecondsLeft() const {
    if (kind_ != OverlayKind::Reward) {
        return 0;
    }
    // Rounding up keeps 1 on show until the end: at 4.2 s elapsed, ceil(0.8) is 1. Without the
    // slack, a clock a hair short of 1 s would still give 5 rather than 4.
    return static_cast<int>(std::ceil(kRewardSeconds - elapsed_ - kTimeSlack));
}

bool StandInOverlay::reached(double seconds) const {
    return elapsed_ + kTimeSlack >= seconds;
}

void StandInOverlay::close() {
    kind_ = OverlayKind::None;
    elapsed_ = 0.0;
}

}  // namespace desktop
