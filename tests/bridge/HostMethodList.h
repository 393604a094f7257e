// The host activity's static methods that the game calls, with their method
// descriptors, written out independently of the bridge for the tests.
#pragma once

#include <array>
#include <ostream>
#include <string_view>

namespace bridge_test {

struct KnownHostMethod {
    std::string_view name;
    std::string_view signature;
};

inline void PrintTo(const KnownHostMethod& method, std::ostream* os) {
    *os << method.name << ' ' << method.signature;
}

inline constexpr std::array<KnownHostMethod, 12> kHostMethods = {{
    {"onGameCenterInit", "()V"},
    {"onAdmobInit", "(IIZ)V"},
    {"onADS_Init", "()V"},
    {"onAdmobVisibled", "(Z)V"},
    {"onCB_HasCache", "()I"},
    {"onCB_Show", "()V"},
    {"onCB_HasReward", "()I"},
    {"onCB_ShowReward", "()V"},
    {"onCB_RewardStatus", "()I"},
    {"onShowAchievement", "()V"},
    {"onReportAchievement", "(ILjava/lang/String;I)V"},
    {"onCallOpenUrl", "(Ljava/lang/String;)V"},
}};

}  // namespace bridge_test
