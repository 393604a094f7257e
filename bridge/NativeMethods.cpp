#include "bridge/NativeMethods.h"

#include <pexiro/BuildSettings.h>

#include <string>

#include "bridge/BridgeState.h"
#include "bridge/GameThreadGate.h"
#include "bridge/ObjCalls.h"

namespace bridge {

void nativeOnCreate(std::string_view packageName) {
    runWithGame([name = std::string(packageName)] {
        storePackageName(name);
        ObjCalls::onCreate();
    });
}

void nativeSetPackageName(std::string_view packageName) {
    runWithGame([name = std::string(packageName)] { storePackageName(name); });
}

std::string_view adIdentifier(AdIdentifier which) {
    namespace settings = pexiro::settings;
    switch (which) {
        case AdIdentifier::ChartBoostAppId:
        case AdIdentifier::ChartBoostSign:
            return "";
        case AdIdentifier::UnityAdsId:
            return settings::kUnityAdsId;
        case AdIdentifier::AdmobAppId:
            return settings::kAdmobAppId;
        case AdIdentifier::AdmobBannerId:
            return settings::kAdmobBannerId;
        case AdIdentifier::AdmobInterstitialId:
            return settings::kAdmobInterstitialId;
        case AdIdentifier::AdmobRewardId:
            return settings::kAdmobRewardId;
    }
    return "";
}

}  // namespace bridge
