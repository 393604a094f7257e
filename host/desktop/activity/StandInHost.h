// What the desktop session needs of the host activity's stand-ins, whichever
// host answers the bridge (the in-process DesktopActivity, or a Java host
// behind the native interface): the overlay shown over the game, taps while
// it shows, its clock, the "host reward" command, and its state for the dump.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/desktop/activity/StandInOverlay.h"

namespace desktop {

class JsonWriter;

// What the host draws above the game's scene.
struct OverlayView {
    OverlayKind kind = OverlayKind::None;
    int rewardSecondsLeft = 0;                              // reward: the countdown
    std::vector<std::pair<std::string, int>> achievements;  // achievements: id, value
    // Shown at the foot of the window for a few seconds, whatever the kind,
    // without taking taps: the address of the store link last asked for, and
    // whether the host opened it.
    std::string linkNote;
    bool linkOpened = false;
};

class StandInHost {
  public:
    virtual ~StandInHost() = default;

    virtual bool overlayActive() const = 0;
    // A tap while a stand-in shows goes to it; false when none shows (the
    // tap is the game's).
    virtual bool handleTap() = 0;
    // Advances the shown stand-in's clock.
    virtual void update(double seconds) = 0;
    // "host reward": the rewarded video showing, or else a new one, completes
    // at once.
    virtual void completeReward() = 0;
    virtual OverlayView overlayView() const = 0;
    // The "host" object of the state dump.
    virtual void writeState(JsonWriter& out) const = 0;

  protected:
    StandInHost() = default;
    StandInHost(const StandInHost&) = default;
    StandInHost& operator=(const StandInHost&) = default;
};

}  // namespace desktop
