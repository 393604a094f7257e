// Making a certified board of the day, per difficulty: the boards of 1,000
// days (N = 0), each timed on its own, with the median, the 99th percentile
// and the slowest as counters (the budget is the 99th percentile, 100 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "puzzle/daily/CalendarDay.h"
#include "puzzle/levels/DailyBoards.h"

namespace {

constexpr int kDays = 1000;

void DailyBoards(benchmark::State& state) {
    const auto difficulty = static_cast<levels::Difficulty>(state.range(0));
    const int firstDay = daily::DayNumber({2027, 1, 1});
    std::vector<double> ms;
    for (auto _ : state) {
        ms.clear();
        for (int day = firstDay; day < firstDay + kDays; ++day) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(levels::MakeDailyBoard(day, difficulty, 0));
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
    state.counters["max_ms"] = ms.back();
    state.SetLabel(std::string(daily::kDifficultyNames[static_cast<std::size_t>(state.range(0))]));
}

BENCHMARK(DailyBoards)
    ->DenseRange(0, daily::kDifficultyCount - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
