// What the native methods called by the host activity do. Every way of
// calling them (the platform's native interface in bridge/jni, the desktop
// host in-process) goes through these functions, so each method has one
// implementation.
#pragma once

#include <cstdint>
#include <string_view>

namespace bridge {

// Both run with the game (GameThreadGate.h): at once when no run is going,
// else at the game's next frame.
//
// onCreate: stores the package name (cut to 255 bytes), then runs
// ObjCalls::onCreate().
void nativeOnCreate(std::string_view packageName);
// SetPackageName: stores the package name only.
void nativeSetPackageName(std::string_view packageName);

// The identifiers the host asks for when it sets up its ad networks.
enum class AdIdentifier {
    ChartBoostAppId,  // unused network: always empty
    ChartBoostSign,   // unused network: always empty
    UnityAdsId,
    AdmobAppId,
    AdmobBannerId,
    AdmobInterstitialId,
    AdmobRewardId,
};
// The build setting answering `which`; never changes during a run.
std::string_view adIdentifier(AdIdentifier which);

// Answer of GetRewardVideoEnabled and GetInterstitialEnabled: both always on.
inline constexpr std::int32_t kAdKindEnabled = 1;

}  // namespace bridge
