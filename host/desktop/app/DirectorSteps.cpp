/*
 * Advances the director by whole frames, with tap() giving the game a frame after each half of the
 * touch.
 */
#include "host/desktop/app/DirectorSteps.h"

#include <cmath>  // std::ceil for frames per clock time

namespace desktop {
namespace {

constexpr double kFramesPerSecond = 60.0;

}  // namespace

void runFrames(engine::Director& director, int frames) {
    for (int i = 0; i < frames; ++i) {
        director.mainLoopOnce();
    }
}

void runSeconds(engine::Director& director, double seconds) {
    // Part frames round up: 0.51 s is 30.6, so 31 frames. Subtracting 1e-6 stops rounding errors
    // from adding one.
    runFrames(director, static_cast<int>(std::ceil(seconds * kFramesPerSecond - 1e-6)));
}

void tap(engine::Director& director, engine::Vec2 at) {
    director.touchBegan(0, at);
    runFrames(director, 1);
    director.touchEnded(0, at);
    runFrames(director, 1);
}

}  // namespace desktop
