// The desktop stand-in for the host activity: it answers every host method the
// bridge calls, in-process, so the whole game can be played and tested on the
// desktop. Advertisements and the achievements view are simple stand-ins
// shown over the game (StandInOverlay); store links are recorded, printed and
// shown in a note for a few seconds, and opened only by an urlOpener (a
// browser page's). Every call is logged for the state dump (HostCallLog).
//
// The host program routes taps to handleTap() while overlayActive() (the
// game then gets none), advances update() every frame and draws overlayView()
// above the game's scene.
#pragma once

#include <pexiro/BuildSettings.h>

#include <cstdint>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bridge/HostInterface.h"
#include "host/desktop/activity/HostCallLog.h"
#include "host/desktop/activity/StandInHost.h"
#include "host/desktop/activity/StandInOverlay.h"

namespace desktop {

struct DesktopActivityOptions {
    // The class the host answers lookups for.
    std::string classPath = pexiro::settings::kHostClassPath;
    // Whether interstitials and rewarded videos are available (--no-ads: off).
    bool adsAvailable = true;
    // Host methods the host pretends to lack (--host-missing).
    std::set<std::string, std::less<>> missingMethods;
    // Where opened URLs are printed; null prints nothing.
    std::ostream* urlLog = &std::cout;
    // Called with each URL after it is recorded; empty: nothing opens it.
    std::function<void(const std::string&)> urlOpener;
    // Which URLs urlOpener opens for the player (a browser's new tab): the
    // note then says the link opened instead of that it did not. Empty: none.
    std::function<bool(const std::string&)> opensUrl;
};

class DesktopActivity final : public bridge::HostInterface, public StandInHost {
  public:
    // How long the note with a link's address shows.
    static constexpr double kLinkNoteSeconds = 4.0;

    explicit DesktopActivity(DesktopActivityOptions options = {});
    ~DesktopActivity() override;
    DesktopActivity(const DesktopActivity&) = delete;
    DesktopActivity& operator=(const DesktopActivity&) = delete;

    // True when `name` is a host method of this host (for checking the
    // names given to --host-missing).
    static bool isHostMethod(std::string_view name);

    // bridge::HostInterface
    std::optional<bridge::HostMethod> findStaticMethod(std::string_view classPath,
                                                       std::string_view name,
                                                       std::string_view signature) override;
    bool callStaticVoidMethod(bridge::HostMethod method,
                              std::span<const bridge::HostArg> args) override;
    std::optional<std::int32_t> callStaticIntMethod(bridge::HostMethod method,
                                                    std::span<const bridge::HostArg> args) override;

    // StandInHost
    bool overlayActive() const override { return overlay_.active(); }
    bool handleTap() override;
    void update(double seconds) override;
    void completeReward() override;
    OverlayView overlayView() const override;
    void writeState(JsonWriter& out) const override;

    // State for the dump.
    bool bannerVisible() const { return bannerVisible_; }
    OverlayKind overlay() const { return overlay_.kind(); }
    const std::map<std::string, int, std::less<>>& achievements() const { return achievements_; }
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    const HostCallLog& calls() const { return calls_; }

  private:
    class Methods;

    std::int32_t call(bridge::HostMethod method, std::span<const bridge::HostArg> args);
    void openUrl(const std::string& url);

    DesktopActivityOptions options_;
    StandInOverlay overlay_;
    bool bannerVisible_ = false;
    int rewardsToReport_ = 0;
    std::map<std::string, int, std::less<>> achievements_;
    std::vector<std::string> openedUrls_;
    std::string linkNote_;  // the newest link's address, printable
    bool linkOpened_ = false;
    double linkNoteLeft_ = 0.0;
    HostCallLog calls_;
};

}  // namespace desktop
