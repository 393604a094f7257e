// Stopping the game that runs inside this process (GameLaunch.h starts it).
//
// Destroy the desktop session first (it is the director's frame sink). The
// host activity and the output may go once stopGame has returned: nothing
// reaches them afterwards.
#pragma once

namespace desktop {

// Stops the game and lets go of what it holds: the director first (the
// running scene leaves while everything it may use is still up), then the
// application object, the bridge's host and clock, the view, the render
// caches, the audio engine (back to silent) and the request to end the
// application.
void stopGame();

// After stopGame, for programs that start the game again in this process:
// what a new process starts without as well, namely the bridge's kept state,
// the settings store, the file utilities (closing the resource archive and
// stopping its read-ahead worker) and the language override.
void forgetProcessState();

}  // namespace desktop
