// Frame cost of the game's screens (ScreenRoutes.h) at 640 x 1136, offscreen
// on OpenGL (llvmpipe here) and on SDL's software renderer:
//   <Screen>/<Renderer>/Moving  the screen's group in motion as in a slide
//                               (8 units to and fro every 0.25 s), so every
//                               frame runs an action and draws the whole screen
//   <Screen>/OpenGL/Idle        frames in which nothing changed
// A moving frame is finished (one pixel read back) before the next starts, so
// queued drawing cannot pile up unmeasured. The time column is the CPU time
// of the calling thread (the game's main thread) per frame; llvmpipe's
// rasteriser threads are not the game's and show only in process_ms.
// Counters per frame:
//   budget        main-thread CPU time as a share of the 16.7 ms frame at 60 fps
//   process_ms    CPU time of the whole process
//   wall_ms       elapsed time
//   draw_calls    SDL_RenderGeometry calls of the last drawn frame (0 when
//                 no frame was drawn while measuring)
//   frames_drawn  share of the measured frames that were drawn
//   quads         quads of the screen's draw list
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/game/BenchSupport.h"
#include "bench/game/GameSession.h"
#include "bench/game/ScreenRoutes.h"
#include "engine/core/Actions.h"
#include "engine/render/Renderer.h"

namespace bench {
namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr float kSway = 8.f;
constexpr double kSwaySeconds = 0.25;

enum class FrameKind { Moving, Idle };

engine::RefPtr<engine::Action> sway() {
    return engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveBy::create(kSwaySeconds, {kSway, 0.f}),
                                  engine::MoveBy::create(kSwaySeconds, {-kSway, 0.f})}));
}

std::size_t quadsOnScreen() {
    engine::DrawList list;
    if (engine::Scene* scene = GameSession::director().runningScene()) {
        scene->visit(list);
    }
    return list.quads().size();
}

void runScreenFrames(benchmark::State& state, GameScreen screen, engine::RendererKind kind,
                     FrameKind frames) {
    GameSession session;
    std::string error;
    engine::Node* group = goTo(session, screen, error);
    if (group == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Director& director = GameSession::director();
    std::unique_ptr<engine::Renderer> renderer =
        engine::Renderer::createOffscreen(kScreenWidth, kScreenHeight, director.designSize(), kind);
    if (!renderer || renderer->kind() != kind) {
        state.SkipWithError("this renderer cannot be made here (no EGL for OpenGL?)");
        return;
    }
    director.setFrameSink(renderer.get());
    if (frames == FrameKind::Moving) {
        group->runAction(sway());
    }
    // Uploads every picture and compiles the renderer's shaders, untimed.
    session.runFrames(2);
    renderer->readPixelAt(0, 0);

    const long drawnBefore = renderer->framesDrawn();
    double threadMs = 0.0;
    double processMs = 0.0;
    double wallMs = 0.0;
    for (auto _ : state) {
        const double thread0 = clockMs(CLOCK_THREAD_CPUTIME_ID);
        const double process0 = clockMs(CLOCK_PROCESS_CPUTIME_ID);
        const double wall0 = clockMs(CLOCK_MONOTONIC);
        director.mainLoopOnce();
        if (frames == FrameKind::Moving) {
            benchmark::DoNotOptimize(renderer->readPixelAt(0, 0));
        }
        const double thread = clockMs(CLOCK_THREAD_CPUTIME_ID) - thread0;
        threadMs += thread;
        processMs += clockMs(CLOCK_PROCESS_CPUTIME_ID) - process0;
        wallMs += clockMs(CLOCK_MONOTONIC) - wall0;
        state.SetIterationTime(thread * 1e-3);
    }
    const auto count = static_cast<double>(state.iterations());
    const long drawn = renderer->framesDrawn() - drawnBefore;
    state.counters["budget"] = threadMs / count / kFrameBudgetMs;
    state.counters["process_ms"] = processMs / count;
    state.counters["wall_ms"] = wallMs / count;
    state.counters["draw_calls"] = drawn > 0 ? renderer->lastFrameDrawCalls() : 0;
    state.counters["frames_drawn"] = static_cast<double>(drawn) / count;
    state.counters["quads"] = static_cast<double>(quadsOnScreen());
    state.SetLabel(renderer->backendName());
    director.setFrameSink(nullptr);
}

void registerAll() {
    // A fixed count of frames, so each screen is played to only once.
    struct Variant {
        const char* name;
        engine::RendererKind kind;
        FrameKind frames;
        benchmark::TimeUnit unit;
        benchmark::IterationCount count;
    };
    const Variant variants[] = {
        {"OpenGL/Moving", engine::RendererKind::Accelerated, FrameKind::Moving,
         benchmark::kMillisecond, 600},
        {"Software/Moving", engine::RendererKind::Software, FrameKind::Moving,
         benchmark::kMillisecond, 60},
        // An idle frame never reaches the renderer, so one kind covers both.
        {"OpenGL/Idle", engine::RendererKind::Accelerated, FrameKind::Idle, benchmark::kMicrosecond,
         20000},
    };
    for (GameScreen screen : kAllScreens) {
        for (const Variant& v : variants) {
            const std::string name = std::string("Frame/") + screenName(screen) + "/" + v.name;
            benchmark::RegisterBenchmark(name.c_str(), runScreenFrames, screen, v.kind, v.frames)
                ->UseManualTime()
                ->Iterations(v.count)
                ->Unit(v.unit);
        }
    }
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv, bench::registerAll);
}
