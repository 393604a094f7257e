// The one place where the host's threads meet the game's thread. The host may
// call native methods from any thread at any time, while the game's loop
// reads what those methods change (the package name, the advertising
// cool-downs) without locks. So a native method that changes game state runs
// through here:
//
// - while a run of the game's loop is going, it is handed over to the game's
//   thread, which runs it at the start of its next frame (or when the run
//   ends), in the order the calls came;
// - otherwise it runs at once on the calling thread, one such method at a
//   time, and a run cannot start until it has returned.
//
// The game's thread may call natives itself; those run at once. A host method
// called from a handed-over task may call natives on its own thread, but must
// not wait for another thread that calls them.
#pragma once

#include <functional>

namespace bridge {

using GameTask = std::function<void()>;

// Runs `task` with the game, as above.
void runWithGame(GameTask task);
// Runs `task` at once, one at a time, unless a run is going; false (and
// `task` not run) when one is.
bool runUnlessGameRuns(const GameTask& task);
// Runs `task` at once, on the calling thread, while a run is going, so that
// the run cannot end meanwhile; false (and `task` not run) when none is.
bool runWhileGameRuns(const GameTask& task);

// The game's thread: a run begins on the calling thread; false when one is
// going already (the caller must then not run the loop).
bool beginGameRun();
// The game's thread, once a frame: the tasks handed over since the last call.
void runHandedOverTasks();
// The game's thread: the tasks still waiting run, then `lastly` (what the
// run leaves behind that must not reach the next one), then the run is over.
void endGameRun(const GameTask& lastly = {});
// Whether a run is going.
bool gameRunGoing();

}  // namespace bridge
