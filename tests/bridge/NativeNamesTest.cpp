// The exported names follow "Java_" + class path with "/" replaced by "_" +
// "_" + method. The two libraries under test are built from the same source
// for the class paths "org/example/deep/nested/HostActivity" and "Host"; the
// names below are written out by hand, so a wrong rule fails to link.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "bridge/HostInterface.h"
#include "bridge/ObjCalls.h"
#include "tests/bridge/BridgeFixture.h"

using bridge::HostInterface;
using bridge::HostObject;
using bridge::HostString;

extern "C" {
void Java_org_example_deep_nested_HostActivity_onCreate(HostInterface*, HostObject*, HostString*);
void Java_org_example_deep_nested_HostActivity_SetPackageName(HostInterface*, HostObject*,
                                                              HostString*);
HostString* Java_org_example_deep_nested_HostActivity_GetAdmobReward(HostInterface*, HostObject*);
std::int32_t Java_org_example_deep_nested_HostActivity_GetInterstitialEnabled(HostInterface*,
                                                                              HostObject*);
void Java_Host_SetPackageName(HostInterface*, HostObject*, HostString*);
HostString* Java_Host_GetUnityAdsID(HostInterface*, HostObject*);
std::int32_t Java_Host_GetRewardVideoEnabled(HostInterface*, HostObject*);
}

namespace bridge_test {
namespace {

class NativeNamesTest : public BridgeFixture<> {};

TEST_F(NativeNamesTest, ClassPathWithSeveralSlashes) {
    Java_org_example_deep_nested_HostActivity_SetPackageName(&host, nullptr,
                                                             host.newStringUtf("com.deep"));
    EXPECT_EQ(ObjCalls::GetPackageName(), "com.deep");
    EXPECT_EQ(
        host.stringUtf8(Java_org_example_deep_nested_HostActivity_GetAdmobReward(&host, nullptr)),
        pexiro::settings::kAdmobRewardId);
    EXPECT_EQ(Java_org_example_deep_nested_HostActivity_GetInterstitialEnabled(&host, nullptr), 1);
    Java_org_example_deep_nested_HostActivity_onCreate(&host, nullptr, host.newStringUtf("com.d"));
    EXPECT_EQ(ObjCalls::GetPackageName(), "com.d");
    EXPECT_EQ(host.calls.size(), 3u);
}

TEST_F(NativeNamesTest, ClassPathWithoutSlash) {
    Java_Host_SetPackageName(&host, nullptr, host.newStringUtf("com.flat"));
    EXPECT_EQ(ObjCalls::GetPackageName(), "com.flat");
    EXPECT_EQ(host.stringUtf8(Java_Host_GetUnityAdsID(&host, nullptr)),
              pexiro::settings::kUnityAdsId);
    EXPECT_EQ(Java_Host_GetRewardVideoEnabled(&host, nullptr), 1);
}

}  // namespace
}  // namespace bridge_test
