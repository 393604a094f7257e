// Frame cost of the busy scene (BusyScene.h), offscreen on OpenGL (llvmpipe
// here) and on SDL's software renderer:
//   DrawList     the renderer alone drawing the scene's prepared draw list
//   BusyFrame    a whole frame of the director: actions turning 67 buttons,
//                the tree visited into a draw list, and the renderer drawing it
//   IdleFrame    a frame in which nothing changed: nothing is drawn
// Each drawn frame is finished (one pixel read back) before the next starts,
// so that queued GPU work cannot pile up unmeasured. Figures per frame:
//   cpu_ms       CPU time of the calling thread (the game's main thread)
//   process_ms   CPU time of the whole process, including llvmpipe's
//                rasteriser threads on the OpenGL renderer
//   budget       cpu_ms as a share of the 16.7 ms frame budget at 60 fps
//   draw_calls   SDL_RenderGeometry calls of the last frame
#include <benchmark/benchmark.h>

#include <ctime>  // clock_gettime for thread and process CPU time
#include <memory>

#include "bench/engine_render/BusyScene.h"
#include "engine/core/Director.h"
#include "engine/render/ByteLoader.h"
#include "engine/render/RenderResources.h"
#include "engine/render/Renderer.h"

namespace engine::bench {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 1136;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

double cpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

enum class Measure { DrawList, BusyFrame, IdleFrame };

void runFrames(benchmark::State& state, RendererKind kind, Measure measure) {
    Director::resetInstance();
    RenderResources::resetInstance();
    RenderResources::instance().setLoader(readFileBytes);
    Director& director = Director::instance();
    director.setDesignSize({kWidth, kHeight});
    director.setClock(std::make_unique<VirtualClock>());
    std::unique_ptr<Renderer> renderer =
        Renderer::createOffscreen(kWidth, kHeight, {kWidth, kHeight}, kind);
    if (!renderer || renderer->kind() != kind) {
        state.SkipWithError("this renderer cannot be made here (no EGL for OpenGL?)");
        return;
    }
    director.setFrameSink(renderer.get());
    RefPtr<Scene> scene = makeBusyScene(measure == Measure::BusyFrame);
    director.runWithScene(scene);
    director.mainLoopOnce();  // uploads every picture once, outside the timing
    DrawList list;
    scene->visit(list);

    double threadMs = 0.0;
    double processMs = 0.0;
    for (auto _ : state) {
        const double thread0 = cpuMs(CLOCK_THREAD_CPUTIME_ID);
        const double process0 = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
        if (measure == Measure::DrawList) {
            renderer->drawFrame(list);
        } else {
            director.mainLoopOnce();
        }
        if (measure != Measure::IdleFrame) {
            benchmark::DoNotOptimize(renderer->readPixelAt(0, 0));
        }
        threadMs += cpuMs(CLOCK_THREAD_CPUTIME_ID) - thread0;
        processMs += cpuMs(CLOCK_PROCESS_CPUTIME_ID) - process0;
    }
    const auto frames = static_cast<double>(state.iterations());
    const long drawnBefore = renderer->framesDrawn();
    director.mainLoopOnce();
    const bool lastFrameDrawn = renderer->framesDrawn() != drawnBefore;
    state.counters["cpu_ms"] = threadMs / frames;
    state.counters["process_ms"] = processMs / frames;
    state.counters["budget"] = threadMs / frames / kFrameBudgetMs;
    state.counters["draw_calls"] =
        measure == Measure::IdleFrame && !lastFrameDrawn ? 0 : renderer->lastFrameDrawCalls();
    state.counters["quads"] = static_cast<double>(list.quads().size());
    state.SetLabel(renderer->backendName());
    director.shutdown();
    Director::resetInstance();
    RenderResources::resetInstance();
}

BENCHMARK_CAPTURE(runFrames, DrawList_OpenGL, RendererKind::Accelerated, Measure::DrawList)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runFrames, DrawList_Software, RendererKind::Software, Measure::DrawList)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runFrames, BusyFrame_OpenGL, RendererKind::Accelerated, Measure::BusyFrame)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runFrames, BusyFrame_Software, RendererKind::Software, Measure::BusyFrame)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runFrames, IdleFrame_OpenGL, RendererKind::Accelerated, Measure::IdleFrame)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runFrames, IdleFrame_Software, RendererKind::Software, Measure::IdleFrame)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine::bench

BENCHMARK_MAIN();
