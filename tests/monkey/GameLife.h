// One life of the game, from process start to process end, inside the
// monkey's process: the platform set up as the desktop program does it
// (resource root, writable folder, settings store, silent audio, language),
// an offscreen output, the desktop host activity as the bridge's host, a
// virtual clock, and the game started as the phone's host starts it (the
// bridge's entry creates the AppDelegate, the native onCreate, then
// launchFinished). Destroying the life tears all of it down and resets what
// a new process would start without (the game's singletons and globals).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Clock.h"
#include "host/desktop/activity/DesktopActivity.h"
#include "host/desktop/app/DesktopSession.h"
#include "host/desktop/app/Display.h"

namespace monkey {

struct LifeSettings {
    desktop::PixelSize pixels{270, 480};  // 9:16, the 640 x 1136 design size
    std::string language = "en";
    std::int64_t epochSeconds = 0;  // wall clock at the life's clock zero
    bool adsAvailable = true;
    std::set<std::string, std::less<>> missingHostMethods;
    // As `pexiro --headless` draws: in software, and only the frames a
    // screenshot needs. Otherwise every frame on GL, as a window draws.
    bool drawnLikeHeadless = false;
};

class GameLife {
  public:
    GameLife(const std::string& resourceRoot, const std::string& dataFolder,
             const LifeSettings& settings);
    ~GameLife();
    GameLife(const GameLife&) = delete;
    GameLife& operator=(const GameLife&) = delete;

    // Empty when the game started; otherwise why it did not.
    const std::string& startError() const { return error_; }

    desktop::DesktopSession& session() { return *session_; }
    desktop::DesktopActivity& host() { return *activity_; }
    engine::VirtualClock& clock() { return *clock_; }
    const LifeSettings& settings() const { return settings_; }
    // "GL" or "software": what draws the offscreen frames.
    const char* rendererName() const;
    // Where the life's screenshots go (in its writable folder).
    const std::string& screenshotPath() const { return screenshotPath_; }
    // The wall clock now, in whole seconds since 1970.
    std::int64_t wallSeconds() const;

  private:
    LifeSettings settings_;
    std::string screenshotPath_;
    std::string error_;
    std::unique_ptr<desktop::Display> display_;
    std::unique_ptr<desktop::DesktopActivity> activity_;
    engine::VirtualClock* clock_ = nullptr;  // owned by the director
    std::unique_ptr<desktop::DesktopSession> session_;
};

}  // namespace monkey
