// Loading the GL driver is the longest step of a window's start: with Mesa's
// llvmpipe, LLVM's library alone takes 20 ms to load and relocate here, and
// the dynamic loader loads one library at a time. A worker loads the driver
// the way SDL will, by asking libGL for the X display's GLX extensions on a
// connection of its own, while the rest of the start (files, audio, SDL's
// video set-up) goes on; SDL then finds the driver's libraries loaded.
#pragma once

#include <thread>

namespace desktop {

// The warm-up's lifetime is the pair of its start and its end: made, it
// starts the worker (for a window that draws with GL on an X display; nothing
// elsewhere); finish(), or at the latest the destructor, waits for the worker
// and closes its connection, on every path of a start.
class GlDriverWarmUp {
  public:
    GlDriverWarmUp();
    ~GlDriverWarmUp();
    GlDriverWarmUp(const GlDriverWarmUp&) = delete;
    GlDriverWarmUp& operator=(const GlDriverWarmUp&) = delete;

    // Once SDL's own renderer exists, so the driver stays loaded; harmless
    // again or without a worker.
    void finish();

  private:
#ifndef __EMSCRIPTEN__  // a page has no GL driver to load
    using CloseDisplay = int (*)(void*);

    std::thread worker_;
    void* display_ = nullptr;  // the worker's connection, open until finished
    CloseDisplay closeDisplay_ = nullptr;
#endif
};

}  // namespace desktop
