// What the native methods called by the host activity do, apart from their
// exported names (NativeExports.h gives those).
#pragma once

#include <cstdint>

#include "bridge/HostInterface.h"

namespace bridge {

// Stores the package name read from a host string (empty when there is no
// environment or no string), cut to 255 bytes.
void receivePackageName(HostInterface* env, const HostString* packageName);
// A new host string of `text`; null without an environment.
HostString* hostText(HostInterface* env, const char* text);

// Answer of GetRewardVideoEnabled and GetInterstitialEnabled: both always on.
inline constexpr std::int32_t kAdKindEnabled = 1;

}  // namespace bridge
