// Loading the GL driver is the longest step of a window's start: with Mesa's
// llvmpipe, LLVM's library alone takes 20 ms to load and relocate here, and
// the dynamic loader loads one library at a time. A worker loads the driver
// the way SDL will, by asking libGL for the X display's GLX extensions on a
// connection of its own, while the rest of the start (files, audio, SDL's
// video set-up) goes on; SDL then finds the driver's libraries loaded.
#pragma once

namespace desktop {

// For a window that draws with GL on an X display; does nothing elsewhere,
// or when called again before the worker is finished.
void startGlDriverWarmUp();

// Waits for the worker and closes its connection. Called once SDL's own
// renderer exists, so the driver stays loaded; harmless without a worker.
void finishGlDriverWarmUp();

}  // namespace desktop
