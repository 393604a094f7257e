// Steps the director by hand, for programs that run the game in-process
// without a desktop session (benchmarks, screen tests): whole frames on a
// clock of 60 frames a second, and a one-finger tap that reaches the
// director directly (no host stand-in can take it).
#pragma once

#include "engine/core/Director.h"

namespace desktop {

void runFrames(engine::Director& director, int frames);
// Frames for `seconds` of clock time.
void runSeconds(engine::Director& director, double seconds);
// A touch begins at `at`, one frame, it ends there, one frame (as the
// script command "tap" does through a session).
void tap(engine::Director& director, engine::Vec2 at);

}  // namespace desktop
