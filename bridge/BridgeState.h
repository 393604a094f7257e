// What the bridge keeps between the host's calls and the game (not saved): the
// package name handed in by the host and the bases of the two advertising
// cool-downs, in seconds since the epoch. Read and changed on the game's
// thread, or by a native method run through GameThreadGate.h, never by two
// threads at once. A run starts from it fresh (ProcessState.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace bridge {

// Longest package name kept, in bytes.
inline constexpr std::size_t kPackageNameMaxBytes = 255;

struct BridgeState {
    std::string packageName;                // at most kPackageNameMaxBytes bytes
    std::int64_t rewardReadyTime = 0;       // base of the rewarded-video cool-down
    std::int64_t lastInterstitialTime = 0;  // last interstitial shown
};

BridgeState& bridgeState();

// Stores a package name, cut to kPackageNameMaxBytes without splitting a
// UTF-8 character.
void storePackageName(std::string_view name);

}  // namespace bridge
