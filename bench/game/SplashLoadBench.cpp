// The end of the splash (InitWorld::menuCallbackNext): strings, language
// pictures, sounds, sprite sheet, progress, the banner and the main layer,
// in a freshly launched game each time (nothing cached from the last run).
//   EndOfSplash/whole        the splash's own call, as the game makes it
//   EndOfSplash/<step>       one step of it, the steps before it done untimed:
//                            strings, sounds, sheet, progress, main layer
//   EndOfSplash/longest_frame_gl   the longest frame, drawn offscreen on
//                            OpenGL, from the last splash frame through the
//                            fade to the main menu: the frame that ends the
//                            splash and the first one that draws the main menu
//                            (which waits for the sprite sheet's decode); the
//                            median over the runs is the counter median_ms
// The splash shows for 2.5 s before its end; each run waits a tenth of that
// in real time after the launch (the game's worker threads, the archive's
// read-ahead and picture decoding, have the whole splash in the game). The
// time column is elapsed time (the player waits for it); cpu_ms is the CPU
// time of the calling thread.
#include <benchmark/benchmark.h>

#include <algorithm>  // std::max and std::sort of frame times
#include <chrono>     // the splash's share of real time
#include <functional>
#include <memory>
#include <string>
#include <thread>  // sleeping through the splash
#include <vector>

#include "bench/game/BenchSupport.h"
#include "bench/game/GameSession.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderResources.h"
#include "engine/render/Renderer.h"
#include "screens/InitWorld.h"
#include "screens/StartLayer.h"
#include "services/LocalizedString.h"
#include "services/PlayerInfo.h"
#include "services/Widgets.h"

namespace bench {
namespace {

constexpr std::chrono::milliseconds kSplashShare{250};

// Times `work` in a game launched up to its splash; false when it did not launch.
bool timeInFreshGame(benchmark::State& state, const std::function<void()>& prepare,
                     const std::function<void()>& work, double& cpuMs) {
    GameSession session;
    if (!session.launch() || GameSession::splash() == nullptr) {
        state.SkipWithError("the game did not launch (build the pexiro_assets target?)");
        return false;
    }
    std::this_thread::sleep_for(kSplashShare);
    prepare();
    const double wall0 = clockMs(CLOCK_MONOTONIC);
    const double cpu0 = clockMs(CLOCK_THREAD_CPUTIME_ID);
    work();
    cpuMs += clockMs(CLOCK_THREAD_CPUTIME_ID) - cpu0;
    state.SetIterationTime((clockMs(CLOCK_MONOTONIC) - wall0) * 1e-3);
    return true;
}

void runTimed(benchmark::State& state, const std::function<void()>& prepare,
              const std::function<void()>& work) {
    double cpuMs = 0.0;
    for (auto _ : state) {
        if (!timeInFreshGame(state, prepare, work, cpuMs)) {
            return;
        }
    }
    state.counters["cpu_ms"] = cpuMs / static_cast<double>(state.iterations());
}

void BM_EndOfSplashWhole(benchmark::State& state) {
    runTimed(
        state, [] {}, [] { GameSession::splash()->menuCallbackNext(nullptr); });
}

// The steps of the end of the splash in its order, each with what it loads.
struct Step {
    const char* name;
    std::function<void()> run;
};

const std::vector<Step>& steps() {
    static const std::vector<Step> list = {
        {"strings",
         [] {
             LocalizedString::Create();
             engine::FileUtils& files = engine::FileUtils::instance();
             files.addSearchPath("Data/EN");  // the English player's picture folder
             files.addSearchPath("Data/EN");
         }},
        {"sounds", [] { PreloadSfx(); }},
        {"sheet",
         [] { engine::RenderResources::instance().spriteFrames().addFramesFromAtlas("ui.plist"); }},
        {"progress",
         [] {
             PlayerInfo::Create();
             if (!PlayerInfo::share()->Load()) {
                 PlayerInfo::share()->Save();
             }
         }},
        {"main_layer", [] { benchmark::DoNotOptimize(StartLayer::create()); }},
    };
    return list;
}

void BM_EndOfSplashStep(benchmark::State& state, std::size_t index) {
    runTimed(
        state,
        [index] {
            for (std::size_t i = 0; i < index; ++i) {
                steps()[i].run();
            }
        },
        [index] { steps()[index].run(); });
}

void BM_LongestFrameToTheMainMenu(benchmark::State& state) {
    constexpr double kSplashSeconds = 2.5;  // fade-in and hold
    const std::unique_ptr<engine::Renderer> renderer = engine::Renderer::createOffscreen(
        kScreenWidth, kScreenHeight, {kScreenWidth, kScreenHeight});
    if (!renderer || renderer->kind() != engine::RendererKind::Accelerated) {
        state.SkipWithError("no OpenGL renderer here (no EGL?)");
        return;
    }
    std::vector<double> longestPerRun;
    for (auto _ : state) {
        GameSession session;
        if (!session.launch()) {
            state.SkipWithError("the game did not launch (build the pexiro_assets target?)");
            return;
        }
        engine::Director& director = GameSession::director();
        director.setFrameSink(renderer.get());
        while (director.clock().now() < kSplashSeconds - 0.1) {
            session.runFrames(1);
        }
        std::this_thread::sleep_for(kSplashShare);
        double longest = 0.0;
        while (GameSession::startLayer() == nullptr || director.isFading()) {
            const double wall0 = clockMs(CLOCK_MONOTONIC);
            session.runFrames(1);  // an offscreen GL frame is finished when drawn
            longest = std::max(longest, clockMs(CLOCK_MONOTONIC) - wall0);
        }
        state.SetIterationTime(longest * 1e-3);
        longestPerRun.push_back(longest);
        director.setFrameSink(nullptr);
    }
    // A run that a busy disk or machine slows (the first save syncs the progress
    // file) moves the mean; the median says what a start usually sees.
    std::sort(longestPerRun.begin(), longestPerRun.end());
    state.counters["median_ms"] = longestPerRun[longestPerRun.size() / 2];
}

void registerAll() {
    constexpr int kRuns = 20;
    benchmark::RegisterBenchmark("EndOfSplash/longest_frame_gl", BM_LongestFrameToTheMainMenu)
        ->UseManualTime()
        ->Iterations(kRuns)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("EndOfSplash/whole", BM_EndOfSplashWhole)
        ->UseManualTime()
        ->Iterations(kRuns)
        ->Unit(benchmark::kMillisecond);
    for (std::size_t i = 0; i < steps().size(); ++i) {
        benchmark::RegisterBenchmark((std::string("EndOfSplash/") + steps()[i].name).c_str(),
                                     BM_EndOfSplashStep, i)
            ->UseManualTime()
            ->Iterations(kRuns)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv, bench::registerAll);
}
