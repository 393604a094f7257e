// Without its host method, or when the method's call fails, every outward
// operation does nothing more and returns its fallback: false for the two
// "ready" questions, -1 for the reward status.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bridge/ObjCalls.h"
#include "tests/bridge/BridgeFixture.h"
#include "tests/support/NamedCase.h"

namespace bridge_test {
namespace {

using test_support::PrintTo;

struct FallbackCase {
    const char* name;
    std::vector<std::string> missing;
    std::function<int()> run;  // void operations answer 0, bools 0 / 1
    int fallback;
    std::vector<std::string> stillCalled;  // host methods that remain and are called
};

int asInt(bool b) {
    return b ? 1 : 0;
}

const std::vector<FallbackCase>& fallbackCases() {
    static const std::vector<FallbackCase> cases = {
        {"HasInterstitialCached",
         {"onCB_HasCache"},
         [] { return asInt(ObjCalls::ADS_HasInterstitialCached(0)); },
         0,
         {}},
        {"ShowInterstitialWithoutCacheQuestion",
         {"onCB_HasCache"},
         [] {
             ObjCalls::ADS_ShowInterstitial(0);
             return 0;
         },
         0,
         {}},
        {"ShowInterstitialWithoutShow",
         {"onCB_Show"},
         [] {
             ObjCalls::ADS_ShowInterstitial(0);
             return 0;
         },
         0,
         {"onCB_HasCache"}},
        {"IsRewardReady",
         {"onCB_HasReward"},
         [] { return asInt(ObjCalls::ADS_IsRewardReady(0)); },
         0,
         {}},
        {"ShowReward",
         {"onCB_ShowReward"},
         [] {
             ObjCalls::ADS_ShowReward();
             return 0;
         },
         0,
         {}},
        {"GetRewardStatus",
         {"onCB_RewardStatus"},
         [] { return ObjCalls::ADS_GetRewardStatus(); },
         -1,
         {}},
        {"OpenURL",
         {"onCallOpenUrl"},
         [] {
             ObjCalls::OpenURL("https://a.example/");
             return 0;
         },
         0,
         {}},
        {"ShowMoreApps",
         {"onCallOpenUrl"},
         [] {
             ObjCalls::ShowMoreApps();
             return 0;
         },
         0,
         {}},
        {"AdsBannerVisibled",
         {"onAdmobVisibled"},
         [] {
             ObjCalls::AdsBannerVisibled(true);
             return 0;
         },
         0,
         {}},
        {"ShowAchievement",
         {"onShowAchievement"},
         [] {
             ObjCalls::ShowAchievement();
             return 0;
         },
         0,
         {}},
        {"ReportAchievement",
         {"onReportAchievement"},
         [] {
             ObjCalls::ReportAchievement(40, "id");
             return 0;
         },
         0,
         {}},
    };
    return cases;
}

class ObjCallsFallbackTest : public BridgeFixture<testing::TestWithParam<FallbackCase>> {};

TEST_P(ObjCallsFallbackTest, HostLackingTheMethod) {
    for (const std::string& name : GetParam().missing) {
        host.missing.insert(name);
    }
    EXPECT_EQ(GetParam().run(), GetParam().fallback);
    EXPECT_EQ(host.calledNames(), GetParam().stillCalled);
    EXPECT_EQ(bridge::bridgeState().lastInterstitialTime, 0);
}

// The method is there but its call fails (on the phone: it threw): the same
// fallback, after the call was made.
TEST_P(ObjCallsFallbackTest, HostMethodWhoseCallFails) {
    std::vector<std::string> called = GetParam().stillCalled;
    for (const std::string& name : GetParam().missing) {
        host.failing.insert(name);
        called.push_back(name);
    }
    EXPECT_EQ(GetParam().run(), GetParam().fallback);
    EXPECT_EQ(host.calledNames(), called);
    EXPECT_EQ(bridge::bridgeState().lastInterstitialTime, 0);
}

TEST_P(ObjCallsFallbackTest, NoHostAtAll) {
    bridge::setHost(nullptr);
    EXPECT_EQ(GetParam().run(), GetParam().fallback);
    EXPECT_TRUE(host.calls.empty());
}

TEST_P(ObjCallsFallbackTest, HostOfAnotherClass) {
    host.classPath = "org/example/OtherActivity";
    EXPECT_EQ(GetParam().run(), GetParam().fallback);
    EXPECT_TRUE(host.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, ObjCallsFallbackTest, testing::ValuesIn(fallbackCases()),
                         test_support::CaseName{});

class ObjCallsFallbackFrames : public BridgeFixture<> {};

TEST_F(ObjCallsFallbackFrames, MissingRewardStatusAnswersMinusOneEveryFrame) {
    host.missing.insert("onCB_RewardStatus");
    for (int frame = 0; frame < 120; ++frame) {
        ASSERT_EQ(ObjCalls::ADS_GetRewardStatus(), -1) << "frame " << frame;
    }
}

}  // namespace
}  // namespace bridge_test
