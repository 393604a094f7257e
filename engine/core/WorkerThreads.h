// Whether this build can start worker threads. A browser build without
// thread support has none: starting one would end the program instead of
// failing, so work that would go to a worker is done in place there.
#pragma once

namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kWorkerThreads = false;
#else
inline constexpr bool kWorkerThreads = true;
#endif

}  // namespace engine
