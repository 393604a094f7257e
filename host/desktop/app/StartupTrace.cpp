#include "host/desktop/app/StartupTrace.h"

#include <cstdio>   // std::fprintf: one line on stderr
#include <cstdlib>  // std::getenv
#include <ctime>    // clock_gettime

#include "engine/render/Renderer.h"
#include "host/desktop/app/FrameComposer.h"

namespace desktop {
namespace {

bool traceWanted() {
    static const bool wanted = std::getenv("PEXIRO_STARTUP_TRACE") != nullptr;
    return wanted;
}

void report(const char* step) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "pexiro-trace %s %lld.%09ld\n", step, static_cast<long long>(now.tv_sec),
                 now.tv_nsec);
}

}  // namespace

void traceFirstFrame(FrameComposer& composer, const engine::Renderer& renderer) {
    static bool reported = false;
    if (!traceWanted() || reported || !composer.hasDrawn()) {
        return;
    }
    reported = true;
    composer.flush();
    renderer.readPixelAt(0, 0);
    report("first-frame");
}

void traceStep(const char* step) {
    if (traceWanted()) {
        report(step);
    }
}

}  // namespace desktop
