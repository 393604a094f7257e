// The end of the splash (InitWorld::menuCallbackNext): strings, language
// pictures, sounds, sprite sheet, progress, the banner and the main layer,
// in a freshly launched game each time (nothing cached from the last run).
//   EndOfSplash/whole        the splash's own call, as the game makes it
//   EndOfSplash/<step>       one step of it, the steps before it done untimed:
//                            strings, sounds, sheet, progress, main layer
// The time column is elapsed time (the player waits for it); cpu_ms is the
// CPU time of the calling thread.
#include <benchmark/benchmark.h>

#include <ctime>  // clock_gettime for thread CPU time
#include <functional>
#include <string>
#include <vector>

#include "bench/game/GameSession.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderResources.h"
#include "screens/InitWorld.h"
#include "screens/StartLayer.h"
#include "services/LocalizedString.h"
#include "services/PlayerInfo.h"
#include "services/Widgets.h"

namespace bench {
namespace {

double clockMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Times `work` in a game launched up to its splash; false when it did not launch.
bool timeInFreshGame(benchmark::State& state, const std::function<void()>& prepare,
                     const std::function<void()>& work, double& cpuMs) {
    GameSession session;
    if (!session.launch() || GameSession::splash() == nullptr) {
        state.SkipWithError("the game did not launch (build the pexiro_assets target?)");
        return false;
    }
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

void registerAll() {
    constexpr int kRuns = 30;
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
    bench::registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
