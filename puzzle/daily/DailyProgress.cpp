/*
 * Folds a solve into a difficulty's progress and answers from it whether a day is solved and how
 * long the streak stands. Counters stop at INT_MAX instead of overflowing.
 */
#include "puzzle/daily/DailyProgress.h"

#include <algorithm>
#include <climits>

namespace daily {

void RecordSolve(DailyProgress& progress, int today, int seconds) {
    seconds = std::max(seconds, 1);
    progress.solvedCount = progress.solvedCount < INT_MAX ? progress.solvedCount + 1 : INT_MAX;
    progress.bestSeconds =
        progress.bestSeconds > 0 ? std::min(progress.bestSeconds, seconds) : seconds;
    const int last = progress.lastSolvedDay;
    if (last != kNeverSolved && today <= last) {
        return;  // the same day again, or a clock set back
    }
    // After the return above, today lies past any solved day, so today - 1 cannot overflow. With
    // last 100, day 101 extends the streak and day 103 restarts it at 1.
    const bool continues = last != kNeverSolved && today - 1 == last;
    progress.streak = !continues ? 1 : progress.streak < INT_MAX ? progress.streak + 1 : INT_MAX;
    progress.lastSolvedDay = today;
}

bool SolvedOn(const DailyProgress& progress, int today) {
    return progress.lastSolvedDay != kNeverSolved && progress.lastSolvedDay == today;
}

int StreakOn(const DailyProgress& progress, int today) {
    if (progress.lastSolvedDay == kNeverSolved) {
        return 0;
    }
    // A missed day shows as 0 here while the stored streak stays until the next solve.
    return today <= progress.lastSolvedDay || today - 1 == progress.lastSolvedDay ? progress.streak
                                                                                  : 0;
}

}  // namespace daily
