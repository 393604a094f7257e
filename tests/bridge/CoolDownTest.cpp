// The advertising cool-downs at their boundary seconds, on the bridge's
// virtual clock: one second early the host is not even asked.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "bridge/ObjCalls.h"
#include "tests/bridge/BridgeFixture.h"
#include "tests/support/NamedCase.h"

namespace bridge_test {
namespace {

using test_support::PrintTo;

struct CoolDownCase {
    const char* name;
    std::vector<std::string> missing;  // host methods the host lacks
    std::function<void()> start;       // what starts the clock, at the test's start time
    int secondsLater;                  // when the question is asked
    std::function<bool()> ask;
    bool expected;
    std::vector<std::string> hostAsked;  // host calls made by the question
};

void onCreate() {
    ObjCalls::onCreate();
}
void showInterstitial() {
    ObjCalls::ADS_ShowInterstitial(0);
}
void showReward() {
    ObjCalls::ADS_ShowReward();
}
bool interstitialCached180() {
    return ObjCalls::ADS_HasInterstitialCached(180);
}
bool rewardReady0() {
    return ObjCalls::ADS_IsRewardReady(0);
}
bool rewardReady30() {
    return ObjCalls::ADS_IsRewardReady(30);
}
bool showInterstitial180() {
    ObjCalls::ADS_ShowInterstitial(180);
    return false;
}

const std::vector<std::string> kNotAsked;
const std::vector<std::string> kAskedCache{"onCB_HasCache"};
const std::vector<std::string> kAskedReward{"onCB_HasReward"};

const std::vector<CoolDownCase>& coolDownCases() {
    static const std::vector<CoolDownCase> cases = {
        {"InterstitialAt179AfterStart", {}, onCreate, 179, interstitialCached180, false, kNotAsked},
        {"InterstitialAt180AfterStart",
         {},
         onCreate,
         180,
         interstitialCached180,
         true,
         kAskedCache},
        {"InterstitialAt179AfterLastShown",
         {},
         showInterstitial,
         179,
         interstitialCached180,
         false,
         kNotAsked},
        {"InterstitialAt180AfterLastShown",
         {},
         showInterstitial,
         180,
         interstitialCached180,
         true,
         kAskedCache},
        {"ShowInterstitialAt179DoesNothing",
         {},
         showInterstitial,
         179,
         showInterstitial180,
         false,
         kNotAsked},
        {"ShowInterstitialAt180Shows",
         {},
         showInterstitial,
         180,
         showInterstitial180,
         false,
         {"onCB_HasCache", "onCB_Show"}},
        // An interstitial the host could not show does not restart the clock.
        {"InterstitialNotShownKeepsTheClock",
         {"onCB_Show"},
         showInterstitial,
         0,
         interstitialCached180,
         true,
         kAskedCache},
        {"RewardAt14AfterStart", {}, onCreate, 14, rewardReady0, false, kNotAsked},
        {"RewardAt15AfterStart", {}, onCreate, 15, rewardReady0, true, kAskedReward},
        {"Reward30At44AfterStart", {}, onCreate, 44, rewardReady30, false, kNotAsked},
        {"Reward30At45AfterStart", {}, onCreate, 45, rewardReady30, true, kAskedReward},
        {"RewardAt29AfterLastVideo", {}, showReward, 29, rewardReady30, false, kNotAsked},
        {"RewardAt30AfterLastVideo", {}, showReward, 30, rewardReady30, true, kAskedReward},
        // The video's clock restarts even when the host cannot play one.
        {"RewardAt29AfterVideoHostCouldNotPlay",
         {"onCB_ShowReward"},
         showReward,
         29,
         rewardReady30,
         false,
         kNotAsked},
        {"RewardAt30AfterVideoHostCouldNotPlay",
         {"onCB_ShowReward"},
         showReward,
         30,
         rewardReady30,
         true,
         kAskedReward},
    };
    return cases;
}

class ObjCallsCoolDownTest : public BridgeFixture<testing::TestWithParam<CoolDownCase>> {};

TEST_P(ObjCallsCoolDownTest, AtTheBoundarySecond) {
    const CoolDownCase& c = GetParam();
    for (const std::string& name : c.missing) {
        host.missing.insert(name);
    }
    // Start well away from zero, so that a clock that was never set would not
    // pass for one that was.
    now = kStart + 1000;
    c.start();
    host.calls.clear();
    now += c.secondsLater;
    EXPECT_EQ(c.ask(), c.expected);
    EXPECT_EQ(host.calledNames(), c.hostAsked);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, ObjCallsCoolDownTest, testing::ValuesIn(coolDownCases()),
                         test_support::CaseName{});

class ObjCallsClockTest : public BridgeFixture<> {};

TEST_F(ObjCallsClockTest, CompletionPanelSequenceShowsInterstitialsAtLeast180SecondsApart) {
    ObjCalls::onCreate();
    int shown = 0;
    // The panel asks with 180, then shows with 0; one completion a minute.
    for (int minute = 1; minute <= 9; ++minute) {
        now = kStart + 60 * minute;
        if (ObjCalls::ADS_HasInterstitialCached(180)) {
            ObjCalls::ADS_ShowInterstitial(0);
            ++shown;
            EXPECT_EQ(minute % 3, 0) << "shown at minute " << minute;
        }
    }
    EXPECT_EQ(shown, 3);
}

TEST_F(ObjCallsClockTest, ClockThatWentBackKeepsTheCoolDownClosed) {
    ObjCalls::onCreate();
    now = kStart - 3600;
    EXPECT_FALSE(ObjCalls::ADS_HasInterstitialCached(0));
    EXPECT_FALSE(ObjCalls::ADS_IsRewardReady(0));
    EXPECT_EQ(host.calledNames().size(), 3u);  // only onCreate's set-up calls
}

TEST(BridgeClock, DefaultsToTheSystemClock) {
    bridge::setClock({});
    const auto before = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    const std::int64_t read = bridge::nowSeconds();
    EXPECT_GE(read, before);
    EXPECT_LE(read, before + 5);
}

}  // namespace
}  // namespace bridge_test
