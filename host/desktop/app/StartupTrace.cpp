#include "host/desktop/app/StartupTrace.h"

#include <cstdio>   // std::fprintf: one line on stderr
#include <cstdlib>  // std::getenv
#include <ctime>    // clock_gettime

#include "engine/render/Renderer.h"
#include "host/desktop/app/FrameComposer.h"

namespace desktop {

void traceFirstFrame(FrameComposer& composer, const engine::Renderer& renderer) {
    static const bool wanted = std::getenv("PEXIRO_STARTUP_TRACE") != nullptr;
    static bool reported = false;
    if (!wanted || reported || !composer.hasDrawn()) {
        return;
    }
    reported = true;
    composer.flush();
    renderer.readPixelAt(0, 0);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "pexiro-trace first-frame %lld.%09ld\n",
                 static_cast<long long>(now.tv_sec), now.tv_nsec);
}

}  // namespace desktop
