// Start-up timing for the budgets (scripts/bench.sh). With the environment
// variable PEXIRO_STARTUP_TRACE set, the first frame the program composes is
// drawn (also in a headless run that would draw it only for a screenshot),
// waited for (one pixel read back, so the frame is finished) and then
// reported once on stderr as
//   pexiro-trace first-frame <CLOCK_MONOTONIC in seconds>
// A launcher that read the same clock just before starting the program gets
// the time from process start to the first frame. The steps on the way are
// reported the same way, as they end:
//   pexiro-trace <step> <CLOCK_MONOTONIC in seconds>
// Without the variable this does nothing.
#pragma once

namespace engine {
class Renderer;
}

namespace desktop {

class FrameComposer;

// Called after every frame of a session.
void traceFirstFrame(FrameComposer& composer, const engine::Renderer& renderer);

// A start-up step that just ended ("video", "window", ...).
void traceStep(const char* step);

}  // namespace desktop
