// The game's calls to the host activity: advertising (banner, interstitial,
// rewarded video), the game service's achievements and store links. Each looks
// up its host method first; a missing method makes the call a quiet no-op with
// a fallback result, so the game plays on without a host activity.
//
// The cool-downs count whole seconds of the bridge clock (BridgeClock.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class ObjCalls {
  public:
    // Run once when the host activity is created: signs in to the game
    // service, sets up the banner and the full-screen ad networks, holds back
    // rewarded videos for 15 s and starts the interstitial cool-down.
    static void onCreate();

    // The package name the host handed in (empty until then).
    static const std::string& GetPackageName();
    // Asks the host to open a URL (a store page).
    static void OpenURL(std::string_view url);
    // Opens the store's page of the developer's games.
    static void ShowMoreApps();

    static void AdsBannerVisibled(bool show);

    // True when `seconds` have passed since the last interstitial and the host
    // has one ready; the host is not asked inside the cool-down.
    static bool ADS_HasInterstitialCached(int seconds);
    // Shows an interstitial when `seconds` have passed since the last one and
    // the host has one ready, and restarts the cool-down.
    static void ADS_ShowInterstitial(int seconds);

    // True when `seconds` have passed since the last rewarded video was
    // started (15 s after start-up at first) and the host has one ready.
    static bool ADS_IsRewardReady(int seconds);
    // Restarts the reward cool-down, then asks the host to play a video.
    static void ADS_ShowReward();
    // The host's answer: 1 once per video watched to its reward; -1 when the
    // host lacks the method. Polled every frame.
    static int ADS_GetRewardStatus();

    // The game asked to end (the exit alert's answer): the host may finish its
    // activity. False when the host lacks the method; the run ends anyway.
    static bool EndApplication();

    static void ShowAchievement();
    // Reports progress (a percentage 0..100) of one achievement.
    static void ReportAchievement(int value, std::string_view id);
};
