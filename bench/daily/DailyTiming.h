// Times the making of certified boards of the day: the boards of `days`
// days from 2027-01-01 (N = 0) of one difficulty, each timed on its own.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

#include "puzzle/daily/CalendarDay.h"
#include "puzzle/levels/DailyBoards.h"

namespace daily_bench {

struct Percentiles {
    double medianMs = 0;
    double p99Ms = 0;
    double maxMs = 0;
    int missing = 0;  // days without a board
};

inline Percentiles TimeDailyBoards(daily::Difficulty difficulty, int days) {
    const int firstDay = daily::DayNumber({2027, 1, 1});
    std::vector<double> ms;
    Percentiles result;
    for (int day = firstDay; day < firstDay + days; ++day) {
        const auto start = std::chrono::steady_clock::now();
        const bool made = levels::MakeDailyBoard(day, difficulty, 0).has_value();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        result.missing += made ? 0 : 1;
    }
    if (ms.empty()) {
        return result;
    }
    std::sort(ms.begin(), ms.end());
    result.medianMs = ms[ms.size() / 2];
    result.p99Ms = ms[ms.size() * 99 / 100];
    result.maxMs = ms.back();
    return result;
}

}  // namespace daily_bench
