// The bridge's time source in whole seconds since the epoch. The application
// points it at the engine's clock, so a virtual clock drives every cool-down;
// until then it reads the system clock.
//
// Changing the clock keeps every cool-down running: the bases kept so far
// (BridgeState.h) move with the change of time, so a host that creates its
// activity before the game's clock is set up loses no advert to the switch.
#pragma once

#include <cstdint>
#include <functional>

namespace bridge {

using SecondsClock = std::function<std::int64_t()>;

// An empty clock restores the system clock. On the game's thread, or through
// GameThreadGate.h.
void setClock(SecondsClock clock);
std::int64_t nowSeconds();

}  // namespace bridge
