// The bridge's time source in whole seconds since the epoch. The application
// points it at the engine's clock, so a virtual clock drives every cool-down;
// until then it reads the system clock.
#pragma once

#include <cstdint>
#include <functional>

namespace bridge {

using SecondsClock = std::function<std::int64_t()>;

// An empty clock restores the system clock.
void setClock(SecondsClock clock);
std::int64_t nowSeconds();

}  // namespace bridge
