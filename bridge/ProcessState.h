// What the bridge keeps for the process, and the one function that forgets
// it, so that the next run starts as a new process would: the application
// object (whose deletion makes the game forget its own state), the clock,
// the package name and cool-downs, the debug log's sink. The host stays
// with whoever installed it (a Java VM's module keeps its host from loading
// to unloading).
#pragma once

namespace bridge {

// On the game's thread at the end of a run, or with no run going.
void forgetProcessState();

}  // namespace bridge
