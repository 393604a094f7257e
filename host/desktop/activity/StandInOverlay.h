// The full-screen stand-ins the desktop host shows over the game in place of
// advertisements and the game service's achievements view: what shows, for
// how long, and how taps close it. Time comes in through update().
#pragma once

namespace desktop {

enum class OverlayKind { None, Interstitial, Reward, Achievements };

// "interstitial", "reward", "achievements"; null for None.
const char* overlayName(OverlayKind kind);

class StandInOverlay {
  public:
    static constexpr double kInterstitialSeconds = 2.0;
    // A tap closes the interstitial once it has shown this long.
    static constexpr double kInterstitialTapAfter = 1.0;
    static constexpr double kRewardSeconds = 5.0;

    OverlayKind kind() const { return kind_; }
    bool active() const { return kind_ != OverlayKind::None; }

    // Shows a stand-in; false (and nothing changes) while another one shows.
    bool start(OverlayKind kind);
    // Advances the shown stand-in's clock; true when a rewarded video ran to
    // its end in this step.
    bool update(double seconds);
    // A tap on the stand-in: closes the interstitial after its first second
    // and the achievements view at once; a rewarded video cannot be skipped.
    void tap();
    // Ends a rewarded video now; true when one was showing.
    bool finishReward();

    // Whole seconds of the rewarded video still to run (5 down to 1), 0 when
    // no video shows.
    int rewardSecondsLeft() const;

  private:
    bool reached(double seconds) const;
    void close();

    OverlayKind kind_ = OverlayKind::None;
    double elapsed_ = 0.0;
};

}  // namespace desktop
