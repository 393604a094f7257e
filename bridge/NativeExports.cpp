// The exported native methods; the names come from the generated header of
// the host class path this library is built for.
#include "bridge/NativeExports.h"

#include <pexiro/BuildSettings.h>

#include "bridge/NativeMethods.h"
#include "bridge/ObjCalls.h"

using bridge::HostInterface;
using bridge::HostObject;
using bridge::HostString;
namespace settings = pexiro::settings;

void PEXIRO_HOST_NATIVE(onCreate)(HostInterface* env, HostObject*, HostString* packageName) {
    bridge::receivePackageName(env, packageName);
    ObjCalls::onCreate();
}

void PEXIRO_HOST_NATIVE(SetPackageName)(HostInterface* env, HostObject*, HostString* packageName) {
    bridge::receivePackageName(env, packageName);
}

HostString* PEXIRO_HOST_NATIVE(GetChartBoostAppID)(HostInterface* env, HostObject*) {
    return bridge::hostText(env, "");
}

HostString* PEXIRO_HOST_NATIVE(GetChartBoostSign)(HostInterface* env, HostObject*) {
    return bridge::hostText(env, "");
}

HostString* PEXIRO_HOST_NATIVE(GetUnityAdsID)(HostInterface* env, HostObject*) {
    return bridge::hostText(env, settings::kUnityAdsId);
}

HostString* PEXIRO_HOST_NATIVE(GetAdmobAppID)(HostInterface* env, HostObject*) {
    return bridge::hostText(env, settings::kAdmobAppId);
}

HostString* PEXIRO_HOST_NATIVE(GetAdmobID)(HostInterface* env, HostObject*) {
    return bridge::hostText(env, settings::kAdmobBannerId);
}

HostString* PEXIRO_HOST_NATIVE(GetAdmobFS)(HostInterface* env, HostObject*) {
    return bridge::hostText(env, settings::kAdmobInterstitialId);
}

HostString* PEXIRO_HOST_NATIVE(GetAdmobReward)(HostInterface* env, HostObject*) {
    return bridge::hostText(env, settings::kAdmobRewardId);
}

std::int32_t PEXIRO_HOST_NATIVE(GetRewardVideoEnabled)(HostInterface*, HostObject*) {
    return bridge::kAdKindEnabled;
}

std::int32_t PEXIRO_HOST_NATIVE(GetInterstitialEnabled)(HostInterface*, HostObject*) {
    return bridge::kAdKindEnabled;
}
