// What the native methods the host calls do, whichever way they are called.
#include "bridge/NativeMethods.h"

#include <gtest/gtest.h>

#include <string>

#include "bridge/ObjCalls.h"
#include "tests/bridge/BridgeFixture.h"
#include "tests/support/NamedCase.h"

namespace bridge_test {
namespace {

using test_support::PrintTo;

class NativeMethodsTest : public BridgeFixture<> {};

TEST_F(NativeMethodsTest, OnCreateStoresThePackageNameThenSetsUpTheHost) {
    host.afterCall = [](const std::string&) {
        EXPECT_EQ(ObjCalls::GetPackageName(), "com.example.game");
    };
    bridge::nativeOnCreate("com.example.game");
    EXPECT_EQ(ObjCalls::GetPackageName(), "com.example.game");
    EXPECT_EQ(host.calledNames(),
              (std::vector<std::string>{"onGameCenterInit", "onAdmobInit", "onADS_Init"}));
    EXPECT_EQ(bridge::bridgeState().rewardReadyTime, kStart + 15);
    EXPECT_EQ(bridge::bridgeState().lastInterstitialTime, kStart);
}

TEST_F(NativeMethodsTest, SetPackageNameOnlyStoresTheName) {
    bridge::nativeSetPackageName("com.example.other");
    EXPECT_EQ(ObjCalls::GetPackageName(), "com.example.other");
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(bridge::bridgeState().rewardReadyTime, 0);
}

struct PackageNameCase {
    const char* name;
    std::string packageName;
    std::size_t expectedBytes;
};

class NativePackageNameTest : public BridgeFixture<testing::TestWithParam<PackageNameCase>> {};

TEST_P(NativePackageNameTest, BothEntriesCutTheNameTo255WholeBytes) {
    const std::string expected = GetParam().packageName.substr(0, GetParam().expectedBytes);
    bridge::nativeSetPackageName(GetParam().packageName);
    EXPECT_EQ(ObjCalls::GetPackageName(), expected);
    bridge::storePackageName("");
    bridge::nativeOnCreate(GetParam().packageName);
    EXPECT_EQ(ObjCalls::GetPackageName(), expected);
}

INSTANTIATE_TEST_SUITE_P(Lengths, NativePackageNameTest,
                         testing::Values(PackageNameCase{"Short", "com.example.game", 16},
                                         PackageNameCase{"Exactly255", std::string(255, 'p'), 255},
                                         PackageNameCase{"Long300", std::string(300, 'p'), 255},
                                         PackageNameCase{"CharacterAcrossTheLimit",
                                                         std::string(254, 'p') + "\xE2\x82\xAC",
                                                         254}),
                         test_support::CaseName{});

// A phone's host creates its activity before the game's clock is set up:
// the switch from the system clock to the game's keeps the cool-downs.
TEST_F(NativeMethodsTest, CoolDownsKeptAcrossTheSwitchToTheGamesClock) {
    bridge::setClock({});
    bridge::nativeOnCreate("com.example.game");
    host.answers["onCB_HasReward"] = 1;
    constexpr std::int64_t kGameEpoch = 2'000'000'000;  // far from the system's time
    now = kGameEpoch;
    bridge::setClock([this] { return now; });
    EXPECT_FALSE(ObjCalls::ADS_IsRewardReady(0)) << "held back 15 s after creation";
    now = kGameEpoch + 16;
    EXPECT_TRUE(ObjCalls::ADS_IsRewardReady(0));
    EXPECT_LE(bridge::bridgeState().lastInterstitialTime, now);
    EXPECT_GT(bridge::bridgeState().lastInterstitialTime, kGameEpoch - 5);
}

TEST_F(NativeMethodsTest, ASwitchBeforeCreationLeavesNeverAsNever) {
    bridge::setClock({});
    bridge::setClock([this] { return now; });
    EXPECT_EQ(bridge::bridgeState().rewardReadyTime, 0);
    EXPECT_EQ(bridge::bridgeState().lastInterstitialTime, 0);
}

}  // namespace
}  // namespace bridge_test
