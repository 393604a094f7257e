// What a player has done with one difficulty's boards of the day: the last
// day solved, the streak of days in a row, the best time and how many boards
// were solved. Days are local calendar day numbers (CalendarDay.h).
//
// A clock that goes backwards never extends a streak and never loses a solved
// day: a solve on a day before the last solved one counts as a board solved
// (and a time) but leaves the last day and the streak alone.
#pragma once

namespace daily {

inline constexpr int kNeverSolved = -2147483647 - 1;

struct DailyProgress {
    int lastSolvedDay = kNeverSolved;
    int streak = 0;       // days in a row up to lastSolvedDay
    int bestSeconds = 0;  // 0: no time yet
    int solvedCount = 0;

    friend bool operator==(const DailyProgress&, const DailyProgress&) = default;
};

// A board of this difficulty solved on `today` in `seconds` (at least 1).
void RecordSolve(DailyProgress& progress, int today, int seconds);

// Whether a board of this difficulty was solved on `today`.
bool SolvedOn(const DailyProgress& progress, int today);

// The streak as the player sees it on `today`: kept while yesterday or today
// was solved (or the clock stands before the last solved day), else 0.
int StreakOn(const DailyProgress& progress, int today);

}  // namespace daily
