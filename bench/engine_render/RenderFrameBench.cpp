// CPU time per frame of Renderer::drawFrame on a synthetic DrawList shaped
// like the busiest game screen: a background fill, 200 button quads from one
// 1024 x 1024 atlas (tinted, some half transparent, every third turned) and
// 80 labels with pictures of their own drawn over the buttons, on 640 x 1136.
//
// Each frame is finished (one pixel read back) before the next starts, so
// that queued GPU work cannot pile up unmeasured. Figures per frame:
//   cpu_ms       CPU time of the calling thread (the game's main thread)
//   process_ms   CPU time of the whole process, including llvmpipe's
//                rasteriser threads on the OpenGL renderer
//   budget       cpu_ms as a share of the 16.7 ms frame budget at 60 fps
//   draw_calls   SDL_RenderGeometry calls
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <ctime>  // clock_gettime for thread and process CPU time
#include <memory>
#include <string>
#include <vector>

#include "engine/render/QuadBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"

namespace engine {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 1136;
constexpr int kSprites = 200;
constexpr int kLabels = 80;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

double cpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// An atlas of 64 soft-edged discs in 128-pixel cells.
std::shared_ptr<Picture> makeAtlas() {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 1024, 1024, 32, SDL_PIXELFORMAT_ARGB8888));
    auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
    for (int y = 0; y < 1024; ++y) {
        for (int x = 0; x < 1024; ++x) {
            const float dx = static_cast<float>(x % 128) - 63.5f;
            const float dy = static_cast<float>(y % 128) - 63.5f;
            const float edge = 60.f - std::sqrt(dx * dx + dy * dy);
            const auto alpha =
                static_cast<std::uint32_t>(std::fmin(std::fmax(edge, 0.f), 1.f) * 255);
            pixels[y * 1024 + x] = (alpha << 24) | 0x00FFFFFFu;
        }
    }
    return Picture::fromSurface(std::move(surface));
}

struct Scene {
    std::shared_ptr<Picture> atlas = makeAtlas();
    std::vector<std::shared_ptr<const RenderedText>> labels;
    DrawList frame;
};

// Buttons in a grid, as on the level list and the board: 10 columns of 20 rows
// at a 60-unit pitch, every third button turned a little, and a label on top
// of two buttons in five.
std::unique_ptr<Scene> makeScene() {
    auto scene = std::make_unique<Scene>();
    TextRenderer text;
    for (int i = 0; i < kLabels; ++i) {
        scene->labels.push_back(text.render(
            std::to_string(i + 1),
            TextStyle{"/usr/share/fonts/opentype/dosis/Dosis-Bold.otf", 36, 0.f, TextAlign::Left}));
    }
    DrawList& frame = scene->frame;
    frame.add(makeQuad(nullptr, AffineTransform::identity(), Rect(0, 0, kWidth, kHeight), {},
                       {218, 237, 241, 255}));
    int label = 0;
    for (int i = 0; i < kSprites; ++i) {
        const float angle = i % 3 == 0 ? 0.05f * static_cast<float>(i % 7) : 0.f;
        const AffineTransform place{std::cos(angle),
                                    std::sin(angle),
                                    -std::sin(angle),
                                    std::cos(angle),
                                    static_cast<float>(50 + (i % 10) * 60),
                                    static_cast<float>(1000 - (i / 10) * 48)};
        const PixelRect cell{(i % 8) * 128, (i / 8 % 8) * 128, 128, 128};
        const Color4B tint{static_cast<std::uint8_t>(80 + i % 170), 93,
                           static_cast<std::uint8_t>(106 + i % 140),
                           static_cast<std::uint8_t>(i % 4 == 0 ? 128 : 255)};
        frame.add(makeQuad(scene->atlas.get(), place, Rect(-22, -22, 44, 44),
                           uvOf(cell, 1024, 1024), tint));
        if (i % 5 < 2 && label < kLabels) {
            const RenderedText& t = *scene->labels[static_cast<std::size_t>(label++)];
            frame.add(
                makeQuad(t.picture.get(), place,
                         Rect(-t.size.width / 2, -t.size.height / 2, t.size.width, t.size.height),
                         uvOf(t.rect, t.picture->pixelWidth(), t.picture->pixelHeight()),
                         {81, 93, 106, 255}));
        }
    }
    return scene;
}

void drawFrames(benchmark::State& state, RendererKind kind) {
    const std::unique_ptr<Scene> scene = makeScene();
    std::unique_ptr<Renderer> renderer =
        Renderer::createOffscreen(kWidth, kHeight, {kWidth, kHeight}, kind);
    if (!renderer || renderer->kind() != kind) {
        state.SkipWithError("this renderer cannot be made here (no EGL for OpenGL?)");
        return;
    }
    renderer->drawFrame(scene->frame);  // uploads every picture once, outside the timing
    double threadMs = 0.0;
    double processMs = 0.0;
    for (auto _ : state) {
        const double thread0 = cpuMs(CLOCK_THREAD_CPUTIME_ID);
        const double process0 = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
        renderer->drawFrame(scene->frame);
        benchmark::DoNotOptimize(renderer->readPixelAt(0, 0));
        threadMs += cpuMs(CLOCK_THREAD_CPUTIME_ID) - thread0;
        processMs += cpuMs(CLOCK_PROCESS_CPUTIME_ID) - process0;
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = threadMs / frames;
    state.counters["process_ms"] = processMs / frames;
    state.counters["budget"] = threadMs / frames / kFrameBudgetMs;
    state.counters["draw_calls"] = renderer->lastFrameDrawCalls();
    state.counters["quads"] = static_cast<double>(scene->frame.quads().size());
    state.SetLabel(renderer->backendName());
}

void BM_DrawBusyFrame_OpenGL(benchmark::State& state) {
    drawFrames(state, RendererKind::Accelerated);
}
void BM_DrawBusyFrame_Software(benchmark::State& state) {
    drawFrames(state, RendererKind::Software);
}

BENCHMARK(BM_DrawBusyFrame_OpenGL)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawBusyFrame_Software)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
