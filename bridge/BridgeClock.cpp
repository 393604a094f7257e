#include "bridge/BridgeClock.h"

#include <chrono>
#include <utility>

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
    installedClock() = std::move(clock);
}

std::int64_t nowSeconds() {
    const SecondsClock& clock = installedClock();
    return clock ? clock() : systemSeconds();
}

}  // namespace bridge
