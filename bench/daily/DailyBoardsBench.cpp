// Making a certified board of the day, per difficulty: the boards of 1,000
// days, each timed on its own, with the median, the 99th percentile and the
// slowest as counters (the budget is the 99th percentile, 100 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/daily/DailyTiming.h"

namespace {

void DailyBoards(benchmark::State& state) {
    const auto difficulty = static_cast<daily::Difficulty>(state.range(0));
    daily_bench::Percentiles figures;
    for (auto _ : state) {
        figures = daily_bench::TimeDailyBoards(difficulty, 1000);
    }
    state.counters["median_ms"] = figures.medianMs;
    state.counters["p99_ms"] = figures.p99Ms;
    state.counters["max_ms"] = figures.maxMs;
    state.counters["missing"] = figures.missing;
    state.SetLabel(std::string(daily::kDifficultyNames[static_cast<std::size_t>(state.range(0))]));
}

BENCHMARK(DailyBoards)
    ->DenseRange(0, daily::kDifficultyCount - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
