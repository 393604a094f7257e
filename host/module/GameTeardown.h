// Stopping the game that runs inside this process (GameLaunch.h starts it).
//
// Destroy the desktop session first (it is the director's frame sink). The
// host activity and the output may go once stopGame has returned: nothing
// reaches them afterwards.
#pragma once

namespace module_loop {

// Stops the game and forgets what every layer keeps for the process, so a
// new start in this process begins as a new process would: the director
// first (the running scene leaves while everything it may use is still up),
// then the bridge's state with the application object (whose deletion makes
// the game forget its own), then the rest of the engine. The bridge's host
// stays installed: it belongs to whoever installed it.
void stopGame();

}  // namespace module_loop
