/*
 * Walks the days and, within each, the difficulties, and feeds the outcomes into a text appended
 * to `lines` and the totals in DailyCheckResult. A board that could not be made still counts, and
 * its time enters the timing figures, but it gives no line. One that is made but not certified
 * gives both a failure and a line.
 */
#include "tools/levels/DailyCheck.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "puzzle/BoardRules.h"
#include "puzzle/daily/CalendarDay.h"
#include "puzzle/levels/DailyBoards.h"

namespace levels {

DailyCheckResult CheckDailyBoards(int firstDay, int lastDay, std::string& lines) {
    DailyCheckResult result;
    std::vector<double> times;
    for (int day = firstDay; day <= lastDay; ++day) {
        const std::string date = daily::FormatDate(daily::DateOf(day));
        for (int d = 0; d < daily::kDifficultyCount; ++d) {
            const auto difficulty = static_cast<Difficulty>(d);
            const std::string name =
                date + " " + std::string(daily::kDifficultyNames[static_cast<std::size_t>(d)]);
            // Only MakeDailyBoard runs between the two clock readings, so certifying does not add
            // to the time.
            const auto start = std::chrono::steady_clock::now();
            const std::optional<DailyBoard> made = MakeDailyBoard(day, difficulty, 0);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            ++result.boards;
            times.push_back(ms);
            if (!made) {
                result.failures.push_back(name + ": no board");
                continue;
            }
            if (!Certified(made->board, difficulty)) {
                result.failures.push_back(name + ": not certified");
            }
            const puzzle::CellTally tally = puzzle::TallyCells(made->board.Grid());
            char line[160];
            std::snprintf(line, sizeof line,
                          "%s: %dx%d, clues %d, colour cells %d, grade %d, rounds %d, "
                          "candidate %d, %.1f ms\n",
                          name.c_str(), made->board.width, made->board.height, tally.clues,
                          tally.colours, made->board.grading.grade, made->board.grading.rounds,
                          made->candidate, ms);
            lines += line;
            result.mostCandidates = std::max(result.mostCandidates, made->candidate);
        }
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        result.slowestMs = times.back();
        // With 200 times the index is 200 * 99 / 100 = 198, the second slowest; with 100 or fewer
        // it is the slowest.
        result.p99Ms = times[std::min(times.size() - 1, times.size() * 99 / 100)];
    }
    return result;
}

}  // namespace levels
