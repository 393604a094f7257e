// The native methods the host activity calls, exported as C functions named
// "Java_" + host class path with "/" replaced by "_" + "_" + method (the
// class path is a build setting). Each takes the host environment and the
// calling class or object first. Returned strings belong to the host.
#pragma once

#include <pexiro_native/NativeMethodNames.h>

#include <cstdint>

#include "bridge/HostInterface.h"

#define PEXIRO_NATIVE_EXPORT extern "C" __attribute__((visibility("default")))

// Stores the package name, then runs ObjCalls::onCreate().
PEXIRO_NATIVE_EXPORT void PEXIRO_HOST_NATIVE(onCreate)(bridge::HostInterface* env,
                                                       bridge::HostObject* caller,
                                                       bridge::HostString* packageName);
// Stores the package name only.
PEXIRO_NATIVE_EXPORT void PEXIRO_HOST_NATIVE(SetPackageName)(bridge::HostInterface* env,
                                                             bridge::HostObject* caller,
                                                             bridge::HostString* packageName);

// Identifiers of the ad networks (build settings; the first two are unused
// and empty).
PEXIRO_NATIVE_EXPORT bridge::HostString* PEXIRO_HOST_NATIVE(GetChartBoostAppID)(
    bridge::HostInterface* env, bridge::HostObject* caller);
PEXIRO_NATIVE_EXPORT bridge::HostString* PEXIRO_HOST_NATIVE(GetChartBoostSign)(
    bridge::HostInterface* env, bridge::HostObject* caller);
PEXIRO_NATIVE_EXPORT bridge::HostString* PEXIRO_HOST_NATIVE(GetUnityAdsID)(
    bridge::HostInterface* env, bridge::HostObject* caller);
PEXIRO_NATIVE_EXPORT bridge::HostString* PEXIRO_HOST_NATIVE(GetAdmobAppID)(
    bridge::HostInterface* env, bridge::HostObject* caller);
PEXIRO_NATIVE_EXPORT bridge::HostString* PEXIRO_HOST_NATIVE(GetAdmobID)(bridge::HostInterface* env,
                                                                        bridge::HostObject* caller);
PEXIRO_NATIVE_EXPORT bridge::HostString* PEXIRO_HOST_NATIVE(GetAdmobFS)(bridge::HostInterface* env,
                                                                        bridge::HostObject* caller);
PEXIRO_NATIVE_EXPORT bridge::HostString* PEXIRO_HOST_NATIVE(GetAdmobReward)(
    bridge::HostInterface* env, bridge::HostObject* caller);

// Both always 1.
PEXIRO_NATIVE_EXPORT std::int32_t PEXIRO_HOST_NATIVE(GetRewardVideoEnabled)(
    bridge::HostInterface* env, bridge::HostObject* caller);
PEXIRO_NATIVE_EXPORT std::int32_t PEXIRO_HOST_NATIVE(GetInterstitialEnabled)(
    bridge::HostInterface* env, bridge::HostObject* caller);
