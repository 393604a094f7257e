#include "bridge/BridgeClock.h"

#include <chrono>
#include <utility>

#include "bridge/BridgeState.h"

namespace bridge {
namespace {

SecondsClock& installedClock() {
    static SecondsClock clock;
    return clock;
}

std::int64_t systemSeconds() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count();
}

}  // namespace

void setClock(SecondsClock clock) {
    const std::int64_t before = nowSeconds();
    installedClock() = std::move(clock);
    const std::int64_t shift = nowSeconds() - before;
    // Zero means "never": such a base stays long ago whatever the clock.
    BridgeState& state = bridgeState();
    for (std::int64_t* base : {&state.rewardReadyTime, &state.lastInterstitialTime}) {
        if (*base != 0) {
            *base += shift;
        }
    }
}

std::int64_t nowSeconds() {
    const SecondsClock& clock = installedClock();
    return clock ? clock() : systemSeconds();
}

}  // namespace bridge
