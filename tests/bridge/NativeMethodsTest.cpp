// The native methods the host calls, under the names of the configured class.
#include "bridge/NativeExports.h"

#include <gtest/gtest.h>
#include <pexiro/BuildSettings.h>

#include <string>

#include "bridge/ObjCalls.h"
#include "tests/bridge/BridgeFixture.h"

namespace bridge_test {
namespace {

using StringGetter = bridge::HostString* (*)(bridge::HostInterface*, bridge::HostObject*);

struct IdentifierCase {
    const char* method;
    StringGetter get;
    std::string expected;
};

void PrintTo(const IdentifierCase& c, std::ostream* os) {
    *os << c.method;
}

class NativeIdentifierTest : public BridgeFixture<testing::TestWithParam<IdentifierCase>> {};

TEST_P(NativeIdentifierTest, ReturnsTheBuildSettingAsHostString) {
    bridge::HostString* text = GetParam().get(&host, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(host.stringUtf8(text), GetParam().expected);
    EXPECT_TRUE(host.calls.empty());
}

TEST_P(NativeIdentifierTest, WithoutEnvironmentReturnsNull) {
    EXPECT_EQ(GetParam().get(nullptr, nullptr), nullptr);
}

namespace settings = pexiro::settings;

INSTANTIATE_TEST_SUITE_P(
    EveryIdentifier, NativeIdentifierTest,
    testing::Values(
        IdentifierCase{"GetChartBoostAppID", &PEXIRO_HOST_NATIVE(GetChartBoostAppID), ""},
        IdentifierCase{"GetChartBoostSign", &PEXIRO_HOST_NATIVE(GetChartBoostSign), ""},
        IdentifierCase{"GetUnityAdsID", &PEXIRO_HOST_NATIVE(GetUnityAdsID), settings::kUnityAdsId},
        IdentifierCase{"GetAdmobAppID", &PEXIRO_HOST_NATIVE(GetAdmobAppID), settings::kAdmobAppId},
        IdentifierCase{"GetAdmobID", &PEXIRO_HOST_NATIVE(GetAdmobID), settings::kAdmobBannerId},
        IdentifierCase{"GetAdmobFS", &PEXIRO_HOST_NATIVE(GetAdmobFS),
                       settings::kAdmobInterstitialId},
        IdentifierCase{"GetAdmobReward", &PEXIRO_HOST_NATIVE(GetAdmobReward),
                       settings::kAdmobRewardId}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.method); });

class NativeMethodsTest : public BridgeFixture<> {};

TEST_F(NativeMethodsTest, BothAdKindsAreEnabled) {
    EXPECT_EQ(PEXIRO_HOST_NATIVE(GetRewardVideoEnabled)(&host, nullptr), 1);
    EXPECT_EQ(PEXIRO_HOST_NATIVE(GetInterstitialEnabled)(&host, nullptr), 1);
}

TEST_F(NativeMethodsTest, OnCreateStoresThePackageNameThenSetsUpTheHost) {
    host.afterCall = [](const std::string&) {
        EXPECT_EQ(ObjCalls::GetPackageName(), "com.example.game");
    };
    PEXIRO_HOST_NATIVE(onCreate)(&host, nullptr, host.newStringUtf("com.example.game"));
    EXPECT_EQ(ObjCalls::GetPackageName(), "com.example.game");
    EXPECT_EQ(host.calledNames(),
              (std::vector<std::string>{"onGameCenterInit", "onAdmobInit", "onADS_Init"}));
    EXPECT_EQ(bridge::bridgeState().rewardReadyTime, kStart + 15);
    EXPECT_EQ(bridge::bridgeState().lastInterstitialTime, kStart);
}

TEST_F(NativeMethodsTest, SetPackageNameOnlyStoresTheName) {
    PEXIRO_HOST_NATIVE(SetPackageName)(&host, nullptr, host.newStringUtf("com.example.other"));
    EXPECT_EQ(ObjCalls::GetPackageName(), "com.example.other");
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(bridge::bridgeState().rewardReadyTime, 0);
}

TEST_F(NativeMethodsTest, MissingStringOrEnvironmentStoresAnEmptyName) {
    bridge::storePackageName("com.example.old");
    PEXIRO_HOST_NATIVE(SetPackageName)(&host, nullptr, nullptr);
    EXPECT_EQ(ObjCalls::GetPackageName(), "");
    bridge::storePackageName("com.example.old");
    PEXIRO_HOST_NATIVE(onCreate)(nullptr, nullptr, nullptr);
    EXPECT_EQ(ObjCalls::GetPackageName(), "");
}

struct PackageNameCase {
    const char* label;
    std::string name;
    std::size_t expectedBytes;
};

void PrintTo(const PackageNameCase& c, std::ostream* os) {
    *os << c.label;
}

class NativePackageNameTest : public BridgeFixture<testing::TestWithParam<PackageNameCase>> {};

TEST_P(NativePackageNameTest, BothEntriesCutTheNameTo255WholeBytes) {
    const std::string expected = GetParam().name.substr(0, GetParam().expectedBytes);
    PEXIRO_HOST_NATIVE(SetPackageName)(&host, nullptr, host.newStringUtf(GetParam().name));
    EXPECT_EQ(ObjCalls::GetPackageName(), expected);
    bridge::storePackageName("");
    PEXIRO_HOST_NATIVE(onCreate)(&host, nullptr, host.newStringUtf(GetParam().name));
    EXPECT_EQ(ObjCalls::GetPackageName(), expected);
}

INSTANTIATE_TEST_SUITE_P(Lengths, NativePackageNameTest,
                         testing::Values(PackageNameCase{"Short", "com.example.game", 16},
                                         PackageNameCase{"Exactly255", std::string(255, 'p'), 255},
                                         PackageNameCase{"Long300", std::string(300, 'p'), 255},
                                         PackageNameCase{"CharacterAcrossTheLimit",
                                                         std::string(254, 'p') + "\xE2\x82\xAC",
                                                         254}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.label); });

}  // namespace
}  // namespace bridge_test
