#include "bridge/ObjCalls.h"

#include <pexiro/BuildSettings.h>

#include <cstdint>
#include <optional>
#include <string>

#include "bridge/BridgeClock.h"
#include "bridge/BridgeState.h"
#include "bridge/HostCall.h"

namespace {

using bridge::bridgeState;
using bridge::callHostInt;
using bridge::callHostVoid;
using bridge::nowSeconds;

// Host methods and their method descriptors.
constexpr const char* kVoidNoArgs = "()V";
constexpr const char* kIntNoArgs = "()I";
constexpr const char* kOpenUrlSignature = "(Ljava/lang/String;)V";

// Rewarded videos are held back this long after the host activity starts.
constexpr std::int64_t kRewardHoldAfterStart = 15;

// The banner set-up values; their meaning is the host's.
constexpr std::int32_t kBannerSetupA = 8;
constexpr std::int32_t kBannerSetupB = 0;
constexpr bool kBannerSetupFlag = false;

// Whether `seconds` have passed since `base`.
bool cooledDown(std::int64_t base, int seconds) {
    return nowSeconds() >= base + seconds;
}

// Asks an integer method whether something is ready: only 1 means yes.
bool hostAnswersYes(const char* name) {
    return callHostInt(name, kIntNoArgs) == 1;
}

}  // namespace

void ObjCalls::onCreate() {
    callHostVoid("onGameCenterInit", kVoidNoArgs);
    callHostVoid("onAdmobInit", "(IIZ)V", {kBannerSetupA, kBannerSetupB, kBannerSetupFlag});
    bridgeState().rewardReadyTime = nowSeconds() + kRewardHoldAfterStart;
    callHostVoid("onADS_Init", kVoidNoArgs);
    bridgeState().lastInterstitialTime = nowSeconds();
}

const std::string& ObjCalls::GetPackageName() {
    return bridgeState().packageName;
}

void ObjCalls::OpenURL(std::string_view url) {
    callHostVoid("onCallOpenUrl", kOpenUrlSignature, {std::string(url)});
}

void ObjCalls::ShowMoreApps() {
    const std::string link = std::string("https://") + pexiro::settings::kStoreWebHost +
                             "/store/apps/dev?id=" + pexiro::settings::kDeveloperId;
    OpenURL(link);
}

void ObjCalls::AdsBannerVisibled(bool show) {
    callHostVoid("onAdmobVisibled", "(Z)V", {show});
}

bool ObjCalls::ADS_HasInterstitialCached(int seconds) {
    return cooledDown(bridgeState().lastInterstitialTime, seconds) &&
           hostAnswersYes("onCB_HasCache");
}

void ObjCalls::ADS_ShowInterstitial(int seconds) {
    if (!ADS_HasInterstitialCached(seconds)) {
        return;
    }
    if (callHostVoid("onCB_Show", kVoidNoArgs)) {
        bridgeState().lastInterstitialTime = nowSeconds();
    }
}

bool ObjCalls::ADS_IsRewardReady(int seconds) {
    return cooledDown(bridgeState().rewardReadyTime, seconds) && hostAnswersYes("onCB_HasReward");
}

void ObjCalls::ADS_ShowReward() {
    bridgeState().rewardReadyTime = nowSeconds();
    callHostVoid("onCB_ShowReward", kVoidNoArgs);
}

int ObjCalls::ADS_GetRewardStatus() {
    return callHostInt("onCB_RewardStatus", kIntNoArgs).value_or(-1);
}

bool ObjCalls::EndApplication() {
    return callHostVoid("onEndApplication", kVoidNoArgs);
}

void ObjCalls::ShowAchievement() {
    callHostVoid("onShowAchievement", kVoidNoArgs);
}

void ObjCalls::ReportAchievement(int value, std::string_view id) {
    constexpr std::int32_t kThirdValue = 1;  // always 1; the host's business
    callHostVoid("onReportAchievement", "(ILjava/lang/String;I)V",
                 {std::int32_t{value}, std::string(id), kThirdValue});
}
