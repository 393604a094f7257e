#include "host/desktop/activity/DesktopActivity.h"

#include <gtest/gtest.h>
#include <pexiro/BuildSettings.h>

#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bridge/BridgeClock.h"
#include "bridge/BridgeState.h"
#include "bridge/HostCall.h"
#include "bridge/ObjCalls.h"
#include "tests/bridge/HostMethodList.h"
#include "tests/support/NamedCase.h"

namespace desktop {
namespace {

using bridge::HostArg;
using Args = std::vector<HostArg>;

constexpr double kFrame = 1.0 / 60.0;

using bridge_test::kHostMethods;
using bridge_test::KnownHostMethod;

class DesktopActivityMethodTest : public testing::TestWithParam<KnownHostMethod> {};

TEST_P(DesktopActivityMethodTest, FoundUnderItsNameAndDescriptorOnly) {
    DesktopActivity host;
    const char* classPath = pexiro::settings::kHostClassPath;
    EXPECT_TRUE(host.findStaticMethod(classPath, GetParam().name, GetParam().signature));
    EXPECT_TRUE(DesktopActivity::isHostMethod(GetParam().name));
    EXPECT_FALSE(host.findStaticMethod(classPath, GetParam().name, "(J)V"));
    EXPECT_FALSE(host.findStaticMethod("org/example/Other", GetParam().name, GetParam().signature));
}

TEST_P(DesktopActivityMethodTest, RemovedMethodIsMissingAndTheOthersRemain) {
    DesktopActivityOptions options;
    options.missingMethods = {std::string(GetParam().name)};
    DesktopActivity host(options);
    const char* classPath = pexiro::settings::kHostClassPath;
    for (const KnownHostMethod& method : kHostMethods) {
        const bool removed = method.name == GetParam().name;
        EXPECT_EQ(host.findStaticMethod(classPath, method.name, method.signature).has_value(),
                  !removed)
            << method.name;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryBridgeMethod, DesktopActivityMethodTest,
                         testing::ValuesIn(kHostMethods), test_support::CaseName{});

TEST(DesktopActivityMethods, UnknownNamesAreNotHostMethods) {
    EXPECT_FALSE(DesktopActivity::isHostMethod("onCB_Shw"));
    EXPECT_FALSE(DesktopActivity::isHostMethod(""));
}

// The activity as the bridge's host, on a virtual clock, with its URL print
// captured.
class DesktopActivityTest : public testing::Test {
  protected:
    void SetUp() override { install(); }

    void TearDown() override {
        bridge::setHost(nullptr);
        bridge::setClock({});
        bridge::bridgeState() = {};
    }

    void install(DesktopActivityOptions options = {}) {
        bridge::setHost(nullptr);
        options.urlLog = &printed;
        host = std::make_unique<DesktopActivity>(std::move(options));
        bridge::bridgeState() = {};
        bridge::setHost(host.get());
        bridge::setClock([this] { return now; });
    }

    void runSeconds(double seconds) {
        for (int frame = 0; frame < static_cast<int>(std::lround(seconds / kFrame)); ++frame) {
            host->update(kFrame);
        }
    }

    std::ostringstream printed;
    std::unique_ptr<DesktopActivity> host;
    std::int64_t now = 1'700'000'000;
};

TEST_F(DesktopActivityTest, RecordsEveryCallInOrderWithItsArguments) {
    ObjCalls::onCreate();
    ObjCalls::AdsBannerVisibled(true);
    ObjCalls::ReportAchievement(14, "achievement-stage-1");
    const auto& calls = host->calls().records();
    ASSERT_EQ(calls.size(), 5u);
    std::vector<std::string> names;
    for (const HostCallRecord& call : calls) {
        names.push_back(call.name);
        EXPECT_EQ(call.times, 1) << call.name;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"onGameCenterInit", "onAdmobInit", "onADS_Init",
                                               "onAdmobVisibled", "onReportAchievement"}));
    EXPECT_EQ(calls[1].signature, "(IIZ)V");
    EXPECT_EQ(calls[1].args, (Args{8, 0, false}));
    EXPECT_EQ(calls[3].args, Args{true});
    EXPECT_EQ(calls[4].signature, "(ILjava/lang/String;I)V");
    EXPECT_EQ(calls[4].args, (Args{14, std::string("achievement-stage-1"), 1}));
    EXPECT_EQ(host->calls().droppedCalls(), 0);
}

TEST_F(DesktopActivityTest, APollEveryFrameKeepsOneRecordThatCountsTheCalls) {
    ObjCalls::ADS_ShowReward();
    for (int frame = 0; frame < 600; ++frame) {
        ObjCalls::ADS_GetRewardStatus();
        host->update(kFrame);
    }
    const auto& calls = host->calls().records();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].name, "onCB_ShowReward");
    EXPECT_EQ(calls[0].times, 1);
    EXPECT_EQ(calls[1].name, "onCB_RewardStatus");
    EXPECT_EQ(calls[1].times, 600);  // one of them answered 1: answers are not logged
}

TEST_F(DesktopActivityTest, AlternatingPollsKeepOnlyTheNewestRecords) {
    ObjCalls::AdsBannerVisibled(true);
    const auto pairs = static_cast<std::int64_t>(HostCallLog::kMaxRecords);
    for (std::int64_t frame = 0; frame < pairs; ++frame) {
        ObjCalls::ADS_IsRewardReady(0);
        ObjCalls::ADS_GetRewardStatus();
    }
    const auto& calls = host->calls().records();
    EXPECT_EQ(calls.size(), HostCallLog::kMaxRecords);
    EXPECT_EQ(host->calls().droppedCalls(), 1 + pairs);
    EXPECT_EQ(calls.front().name, "onCB_HasReward");
    EXPECT_EQ(calls.back().name, "onCB_RewardStatus");
    EXPECT_EQ(host->calls().timesCalled("onAdmobVisibled"), 0);
    EXPECT_TRUE(host->bannerVisible()) << "dropping a record undoes nothing";
}

TEST_F(DesktopActivityTest, BannerFollowsTheLastVisibilityCall) {
    EXPECT_FALSE(host->bannerVisible());
    ObjCalls::AdsBannerVisibled(true);
    EXPECT_TRUE(host->bannerVisible());
    ObjCalls::AdsBannerVisibled(false);
    EXPECT_FALSE(host->bannerVisible());
}

TEST_F(DesktopActivityTest, AdvertisementsAreAvailableByDefault) {
    EXPECT_TRUE(ObjCalls::ADS_HasInterstitialCached(0));
    EXPECT_TRUE(ObjCalls::ADS_IsRewardReady(0));
}

TEST_F(DesktopActivityTest, WithoutAdvertisementsNothingIsReadyOrShown) {
    DesktopActivityOptions options;
    options.adsAvailable = false;
    install(options);
    EXPECT_FALSE(ObjCalls::ADS_HasInterstitialCached(0));
    EXPECT_FALSE(ObjCalls::ADS_IsRewardReady(0));
    DesktopActivity& h = *host;
    const auto showReward =
        h.findStaticMethod(pexiro::settings::kHostClassPath, "onCB_ShowReward", "()V");
    const auto show = h.findStaticMethod(pexiro::settings::kHostClassPath, "onCB_Show", "()V");
    ASSERT_TRUE(showReward && show);
    h.callStaticVoidMethod(*show, {});
    h.callStaticVoidMethod(*showReward, {});
    EXPECT_FALSE(h.overlayActive());
    runSeconds(6.0);
    EXPECT_EQ(ObjCalls::ADS_GetRewardStatus(), 0);
}

TEST_F(DesktopActivityTest, InterstitialOverlayTakesTapsUntilItCloses) {
    ObjCalls::ADS_ShowInterstitial(0);
    EXPECT_EQ(host->overlay(), OverlayKind::Interstitial);
    runSeconds(0.5);
    EXPECT_TRUE(host->handleTap());  // taken by the stand-in, not the game's
    EXPECT_TRUE(host->overlayActive());
    runSeconds(0.5);
    EXPECT_TRUE(host->handleTap());
    EXPECT_FALSE(host->overlayActive());
    EXPECT_FALSE(host->handleTap());  // the game's again
}

TEST_F(DesktopActivityTest, RewardedVideoReportsItsRewardOnceWhenItEnds) {
    ObjCalls::ADS_ShowReward();
    EXPECT_EQ(host->overlayView().kind, OverlayKind::Reward);
    EXPECT_EQ(host->overlayView().rewardSecondsLeft, 5);
    runSeconds(4.0);
    EXPECT_EQ(host->overlayView().rewardSecondsLeft, 1);
    EXPECT_EQ(ObjCalls::ADS_GetRewardStatus(), 0);
    runSeconds(1.0);
    EXPECT_FALSE(host->overlayActive());
    EXPECT_EQ(ObjCalls::ADS_GetRewardStatus(), 1);
    for (int frame = 0; frame < 60; ++frame) {
        ASSERT_EQ(ObjCalls::ADS_GetRewardStatus(), 0);
    }
}

TEST_F(DesktopActivityTest, EachFinishedVideoIsReportedOnce) {
    for (int video = 0; video < 2; ++video) {
        ObjCalls::ADS_ShowReward();
        runSeconds(5.0);
    }
    EXPECT_EQ(ObjCalls::ADS_GetRewardStatus(), 1);
    EXPECT_EQ(ObjCalls::ADS_GetRewardStatus(), 1);
    EXPECT_EQ(ObjCalls::ADS_GetRewardStatus(), 0);
}

TEST_F(DesktopActivityTest, ScriptRewardCompletesTheShowingVideoAtOnce) {
    ObjCalls::ADS_ShowReward();
    runSeconds(1.0);
    host->completeReward();
    EXPECT_FALSE(host->overlayActive());
    EXPECT_EQ(ObjCalls::ADS_GetRewardStatus(), 1);
    runSeconds(5.0);  // the ended video does not report again
    EXPECT_EQ(ObjCalls::ADS_GetRewardStatus(), 0);
}

TEST_F(DesktopActivityTest, ScriptRewardWithoutVideoCompletesANewOne) {
    ObjCalls::ADS_ShowInterstitial(0);
    host->completeReward();
    EXPECT_EQ(host->overlay(), OverlayKind::Interstitial);
    EXPECT_EQ(ObjCalls::ADS_GetRewardStatus(), 1);
    EXPECT_EQ(ObjCalls::ADS_GetRewardStatus(), 0);
}

TEST_F(DesktopActivityTest, MissingRewardStatusGivesTheBridgeFallback) {
    DesktopActivityOptions options;
    options.missingMethods = {"onCB_RewardStatus"};
    install(options);
    ObjCalls::ADS_ShowReward();
    runSeconds(5.0);
    EXPECT_EQ(ObjCalls::ADS_GetRewardStatus(), -1);
    EXPECT_EQ(host->calls().records().size(), 1u);  // only the video
}

TEST_F(DesktopActivityTest, AchievementsKeepTheHighestValueAndShowUntilTapped) {
    ObjCalls::ReportAchievement(10, "stage-1");
    ObjCalls::ReportAchievement(40, "stage-1");
    ObjCalls::ReportAchievement(20, "stage-1");
    ObjCalls::ReportAchievement(0, "all");
    EXPECT_EQ(host->achievements(),
              (std::map<std::string, int, std::less<>>{{"all", 0}, {"stage-1", 40}}));
    EXPECT_TRUE(host->overlayView().achievements.empty());
    ObjCalls::ShowAchievement();
    const OverlayView view = host->overlayView();
    EXPECT_EQ(view.kind, OverlayKind::Achievements);
    EXPECT_EQ(view.achievements,
              (std::vector<std::pair<std::string, int>>{{"all", 0}, {"stage-1", 40}}));
    runSeconds(30.0);
    EXPECT_TRUE(host->overlayActive());
    EXPECT_TRUE(host->handleTap());
    EXPECT_FALSE(host->overlayActive());
}

TEST_F(DesktopActivityTest, OpenedUrlsAreRecordedAndPrintedOnly) {
    ObjCalls::OpenURL("market://details?id=com.example");
    ObjCalls::ShowMoreApps();
    ASSERT_EQ(host->openedUrls().size(), 2u);
    EXPECT_EQ(host->openedUrls()[0], "market://details?id=com.example");
    EXPECT_EQ(printed.str(), "host: open URL market://details?id=com.example\nhost: open URL " +
                                 host->openedUrls()[1] + "\n");
}

TEST_F(DesktopActivityTest, ControlCharactersOfAUrlAreNotPrinted) {
    ObjCalls::OpenURL("a\nb\x1b[2Jc");
    EXPECT_EQ(host->openedUrls()[0], "a\nb\x1b[2Jc");
    EXPECT_EQ(printed.str(), "host: open URL a?b?[2Jc\n");
    EXPECT_EQ(host->overlayView().linkNote, "a?b?[2Jc");
}

TEST_F(DesktopActivityTest, ALinkShowsItsAddressForAWhileWithoutTakingTaps) {
    EXPECT_EQ(host->overlayView().linkNote, "");
    ObjCalls::OpenURL("market://details?id=com.example");
    EXPECT_EQ(host->overlayView().linkNote, "market://details?id=com.example");
    EXPECT_FALSE(host->overlayActive());
    EXPECT_FALSE(host->handleTap());
    runSeconds(DesktopActivity::kLinkNoteSeconds - 0.5);
    ObjCalls::ShowAchievement();  // another stand-in keeps the note
    EXPECT_EQ(host->overlayView().linkNote, "market://details?id=com.example");
    ObjCalls::ShowMoreApps();  // the newest link replaces it, for the whole time again
    const std::string moreGames = host->openedUrls().back();
    runSeconds(DesktopActivity::kLinkNoteSeconds - 0.5);
    EXPECT_EQ(host->overlayView().linkNote, moreGames);
    runSeconds(1.0);
    EXPECT_EQ(host->overlayView().linkNote, "");
}

TEST_F(DesktopActivityTest, TheNoteSaysWhetherTheOpenerOpenedTheLink) {
    std::vector<std::string> handed;
    DesktopActivityOptions options;
    options.urlOpener = [&handed](const std::string& url) { handed.push_back(url); };
    options.opensUrl = [](const std::string& url) { return url.starts_with("https://"); };
    install(options);
    ObjCalls::OpenURL("https://example.com/more");
    EXPECT_TRUE(host->overlayView().linkOpened);
    ObjCalls::OpenURL("market://details?id=com.example");
    EXPECT_FALSE(host->overlayView().linkOpened);
    EXPECT_EQ(handed, (std::vector<std::string>{"https://example.com/more",
                                                "market://details?id=com.example"}));
    install();
    ObjCalls::OpenURL("https://example.com/more");
    EXPECT_FALSE(host->overlayView().linkOpened) << "without an opener nothing opens";
}

TEST_F(DesktopActivityTest, ArgumentsOfTheWrongTypeFallBackQuietly) {
    const auto report = host->findStaticMethod(pexiro::settings::kHostClassPath,
                                               "onReportAchievement", "(ILjava/lang/String;I)V");
    ASSERT_TRUE(report);
    const Args wrong{std::string("40"), 7};
    host->callStaticVoidMethod(*report, wrong);
    EXPECT_EQ(host->achievements(), (std::map<std::string, int, std::less<>>{{"", 0}}));
    EXPECT_EQ(host->callStaticIntMethod(bridge::HostMethod{999}, {}), 0);
    EXPECT_EQ(host->calls().records().size(), 1u);
}

}  // namespace
}  // namespace desktop
