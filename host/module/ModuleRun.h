// A run of the game as a phone's host makes it, in two steps, so that the
// host can create its activity (the native onCreate) between them:
//
//   setUpModuleRun  reads the arguments (ModuleOptions.h) and sets up the
//                   files, settings, language, audio and the clock, and makes
//                   the bridge count its cool-downs on that clock;
//   playModuleRun   opens the window, starts the game, runs its loop until the
//                   run ends and stops the game, so that the next run in this
//                   process starts from what is on disk, as a new process would.
//
// One run at a time: the set-up while a run is going, and a second run, are
// refused (bridge/GameThreadGate.h).
#pragma once

#include <string>
#include <vector>

namespace module_loop {

inline constexpr int kRunReady = -1;
inline constexpr int kRunEnded = 0;
inline constexpr int kRunCannotStart = 1;
inline constexpr int kRunBadArguments = 2;

// kRunReady, or the exit code of a run that cannot be set up (the reason is
// on stderr).
int setUpModuleRun(const std::vector<std::string>& args);

// The exit code: kRunEnded, or kRunCannotStart (no set-up since the last
// run, no window, no game, a run going already; the reason is on stderr).
int playModuleRun();

// Both steps, for a host that has nothing to do between them (SDL_main).
int runModule(const std::vector<std::string>& args);

}  // namespace module_loop
