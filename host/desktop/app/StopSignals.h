// SIGINT and SIGTERM end a run of the desktop program cleanly: the handler
// only notes the signal, the session sees it at the next frame and stops as
// at `quit`, and the program exits with 128 + the signal's number.
//
// Only the desktop program installs the handlers: a Java VM that hosts the
// game keeps its own.
#pragma once

namespace desktop {

void installStopSignalHandlers();
// The signal that asked the run to stop, 0 while none did.
int stopSignal();

}  // namespace desktop
