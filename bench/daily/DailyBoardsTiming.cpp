// The browser build's figures for boards of the day, run by node: per
// difficulty the median, 99th percentile and slowest time of one certified
// board over 1,000 days, one line each, against the 100 ms budget.
#include <cstdio>
#include <string>

#include "bench/daily/DailyTiming.h"

int main() {
    for (int d = 0; d < daily::kDifficultyCount; ++d) {
        const daily_bench::Percentiles figures =
            daily_bench::TimeDailyBoards(static_cast<daily::Difficulty>(d), 1000);
        std::printf(
            "board of the day, %s: median %.2f ms, 99th percentile %.2f ms (<= 100 ms: "
            "%s), slowest %.2f ms, days without a board %d\n",
            std::string(daily::kDifficultyNames[static_cast<std::size_t>(d)]).c_str(),
            figures.medianMs, figures.p99Ms, figures.p99Ms <= 100 ? "pass" : "MISS", figures.maxMs,
            figures.missing);
    }
    return 0;
}
