// Starting the game inside this process as the phone's host starts it, for
// the desktop program and for the programs that run the game in-process
// (monkey play, benchmarks, screen tests). GameTeardown.h undoes it.
//
// In order: setUpPlatform, attachHost, then startGame (the bridge's entry
// creates the application object, the host activity's creation calls the
// native onCreate with the package name, the engine reports that launching
// has finished). The director, its clock and the view are the caller's.
#pragma once

#include <pexiro/BuildSettings.h>

#include <string>
#include <string_view>

#include "bridge/HostInterface.h"
#include "engine/platform/AudioEngine.h"

namespace module_loop {

struct PlatformSetUp {
    std::string resourceRoot;
    std::string writableFolder;
    std::string language;  // empty: the system's language
    engine::AudioOutput audio = engine::AudioOutput::Silent;
};

// Fresh file utilities on the resource root and the writable folder, a fresh
// settings store, fresh render caches reading through the file utilities,
// the language override, and a fresh audio engine on the chosen output.
void setUpPlatform(const PlatformSetUp& setUp);

// The bridge's cool-downs count on the director's clock (the virtual one
// when the caller set one).
void countBridgeTimeOnDirectorClock();

// The host becomes the bridge's host, counting on the director's clock;
// the caller unsets it (bridge::setHost(nullptr)) before it goes.
void attachHost(bridge::HostInterface& host);

// The host activity's creation: the native onCreate with the package name
// (the build setting when none is given).
void createHostActivity(std::string_view packageName = pexiro::settings::kPackageName);

// launchFinished of the application object the bridge's entry made. Returns
// why the game did not start; empty when it started.
std::string launchApplication();

// launchFinished of the application object the bridge's entry made, or of a
// new one when an earlier run in this process deleted it. Returns why the
// game did not start; empty when it started.
std::string launchApplicationAgain();

// The bridge's entry, the host activity's creation and launchFinished.
// Returns why the game did not start; empty when it started.
std::string startGame(std::string_view packageName = pexiro::settings::kPackageName);

}  // namespace module_loop
