#include "bridge/ObjCalls.h"

#include <gtest/gtest.h>
#include <pexiro/BuildSettings.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/bridge/BridgeFixture.h"
#include "tests/support/NamedCase.h"

namespace bridge_test {
namespace {

using test_support::PrintTo;

using Args = std::vector<bridge::HostArg>;

// ---- Each outward operation calls its host method with its arguments ----

struct OutwardCase {
    const char* name;
    std::function<void()> run;
    HostCall expected;
};

std::string moreAppsLink() {
    return std::string("https://") + pexiro::settings::kStoreWebHost +
           "/store/apps/dev?id=" + pexiro::settings::kDeveloperId;
}

class ObjCallsOutwardTest : public BridgeFixture<testing::TestWithParam<OutwardCase>> {};

TEST_P(ObjCallsOutwardTest, CallsHostMethodWithItsArgumentsInOrder) {
    GetParam().run();
    EXPECT_EQ(host.calls, std::vector<HostCall>{GetParam().expected});
}

INSTANTIATE_TEST_SUITE_P(
    EveryOperation, ObjCallsOutwardTest,
    testing::Values(OutwardCase{"OpenURL",
                                [] { ObjCalls::OpenURL("market://details?id=com.example"); },
                                {"onCallOpenUrl", "(Ljava/lang/String;)V",
                                 Args{std::string("market://details?id=com.example")}}},
                    OutwardCase{"ShowMoreApps",
                                [] { ObjCalls::ShowMoreApps(); },
                                {"onCallOpenUrl", "(Ljava/lang/String;)V", Args{moreAppsLink()}}},
                    OutwardCase{"BannerShown",
                                [] { ObjCalls::AdsBannerVisibled(true); },
                                {"onAdmobVisibled", "(Z)V", Args{true}}},
                    OutwardCase{"BannerHidden",
                                [] { ObjCalls::AdsBannerVisibled(false); },
                                {"onAdmobVisibled", "(Z)V", Args{false}}},
                    OutwardCase{"ShowAchievement",
                                [] { ObjCalls::ShowAchievement(); },
                                {"onShowAchievement", "()V", Args{}}},
                    OutwardCase{"ReportAchievement",
                                [] { ObjCalls::ReportAchievement(40, "achievement-stage-2"); },
                                {"onReportAchievement", "(ILjava/lang/String;I)V",
                                 Args{40, std::string("achievement-stage-2"), 1}}},
                    OutwardCase{"ShowReward",
                                [] { ObjCalls::ADS_ShowReward(); },
                                {"onCB_ShowReward", "()V", Args{}}},
                    OutwardCase{"GetRewardStatus",
                                [] { ObjCalls::ADS_GetRewardStatus(); },
                                {"onCB_RewardStatus", "()I", Args{}}},
                    OutwardCase{"IsRewardReadyAfterItsCoolDown",
                                [] { ObjCalls::ADS_IsRewardReady(0); },
                                {"onCB_HasReward", "()I", Args{}}},
                    OutwardCase{"HasInterstitialCachedAfterItsCoolDown",
                                [] { ObjCalls::ADS_HasInterstitialCached(0); },
                                {"onCB_HasCache", "()I", Args{}}}),
    test_support::CaseName{});

class ObjCallsTest : public BridgeFixture<> {};

TEST_F(ObjCallsTest, ShowInterstitialAsksForOneThenShowsItAndRestartsItsClock) {
    now += 500;
    ObjCalls::ADS_ShowInterstitial(0);
    EXPECT_EQ(host.calledNames(), (std::vector<std::string>{"onCB_HasCache", "onCB_Show"}));
    EXPECT_EQ(bridge::bridgeState().lastInterstitialTime, now);
}

TEST_F(ObjCallsTest, ShowInterstitialTakesTheTimeAfterTheHostHasShownIt) {
    host.afterCall = [this](const std::string& name) {
        if (name == "onCB_Show") {
            now += 30;  // the host returns when the advertisement is closed
        }
    };
    ObjCalls::ADS_ShowInterstitial(0);
    EXPECT_EQ(bridge::bridgeState().lastInterstitialTime, kStart + 30);
}

TEST_F(ObjCallsTest, PackageNameIsEmptyUntilTheHostHandsItIn) {
    EXPECT_EQ(ObjCalls::GetPackageName(), "");
    bridge::storePackageName("com.example.game");
    EXPECT_EQ(ObjCalls::GetPackageName(), "com.example.game");
    EXPECT_TRUE(host.calls.empty());
}

// ---- The host's answers ----

struct AnswerCase {
    std::string name;
    const char* method;
    std::int32_t answer;
    int expected;  // what the operation returns (bools as 0 / 1)
};

// A case named "<method> answers <answer>".
AnswerCase answering(const char* method, std::int32_t answer, int expected) {
    return {std::string(method) + " answers " + std::to_string(answer), method, answer, expected};
}

int runQuery(const std::string& method) {
    if (method == "onCB_HasCache") {
        return ObjCalls::ADS_HasInterstitialCached(0) ? 1 : 0;
    }
    if (method == "onCB_HasReward") {
        return ObjCalls::ADS_IsRewardReady(0) ? 1 : 0;
    }
    return ObjCalls::ADS_GetRewardStatus();
}

class ObjCallsAnswerTest : public BridgeFixture<testing::TestWithParam<AnswerCase>> {};

TEST_P(ObjCallsAnswerTest, OnlyOneMeansReadyAndTheRewardStatusPassesThrough) {
    host.answers[GetParam().method] = GetParam().answer;
    EXPECT_EQ(runQuery(GetParam().method), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    HostAnswers, ObjCallsAnswerTest,
    testing::Values(answering("onCB_HasCache", 1, 1), answering("onCB_HasCache", 0, 0),
                    answering("onCB_HasCache", 2, 0), answering("onCB_HasCache", -1, 0),
                    answering("onCB_HasReward", 1, 1), answering("onCB_HasReward", 0, 0),
                    answering("onCB_HasReward", 2, 0), answering("onCB_RewardStatus", 1, 1),
                    answering("onCB_RewardStatus", 0, 0), answering("onCB_RewardStatus", 7, 7),
                    answering("onCB_RewardStatus", -1, -1)),
    test_support::CaseName{});

TEST_F(ObjCallsTest, ShowInterstitialShowsNothingWhenNoneIsCached) {
    host.answers["onCB_HasCache"] = 0;
    ObjCalls::ADS_ShowInterstitial(0);
    EXPECT_EQ(host.calledNames(), std::vector<std::string>{"onCB_HasCache"});
    EXPECT_EQ(bridge::bridgeState().lastInterstitialTime, 0);
}

// ---- onCreate ----

TEST_F(ObjCallsTest, OnCreateSetsUpTheHostInOrderAndStartsBothClocks) {
    host.afterCall = [this](const std::string&) { ++now; };  // each call takes a second
    ObjCalls::onCreate();
    EXPECT_EQ(host.calls, (std::vector<HostCall>{{"onGameCenterInit", "()V", Args{}},
                                                 {"onAdmobInit", "(IIZ)V", Args{8, 0, false}},
                                                 {"onADS_Init", "()V", Args{}}}));
    // The reward clock is read between the banner set-up and the ad networks,
    // the interstitial clock after them.
    EXPECT_EQ(bridge::bridgeState().rewardReadyTime, kStart + 2 + 15);
    EXPECT_EQ(bridge::bridgeState().lastInterstitialTime, kStart + 3);
}

class ObjCallsOnCreateMissingTest : public BridgeFixture<testing::TestWithParam<const char*>> {};

TEST_P(ObjCallsOnCreateMissingTest, SkipsTheMissingMethodAndStillStartsTheClocks) {
    host.missing.insert(GetParam());
    ObjCalls::onCreate();
    std::vector<std::string> expected{"onGameCenterInit", "onAdmobInit", "onADS_Init"};
    std::erase(expected, std::string(GetParam()));
    EXPECT_EQ(host.calledNames(), expected);
    EXPECT_EQ(bridge::bridgeState().rewardReadyTime, kStart + 15);
    EXPECT_EQ(bridge::bridgeState().lastInterstitialTime, kStart);
}

INSTANTIATE_TEST_SUITE_P(EachSetUpMethod, ObjCallsOnCreateMissingTest,
                         testing::Values("onGameCenterInit", "onAdmobInit", "onADS_Init"));

}  // namespace
}  // namespace bridge_test
