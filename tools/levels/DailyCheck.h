// Certifies the boards of the day over a range of days: every difficulty's
// board 0 of every day is made, certified again on its own, and timed.
#pragma once

#include <string>
#include <vector>

namespace levels {

struct DailyCheckResult {
    int boards = 0;
    std::vector<std::string> failures;  // "2027-01-02 easy: no board", ...
    double slowestMs = 0;
    double p99Ms = 0;
    int mostCandidates = 0;
};

// Days given as day numbers, both included.
DailyCheckResult CheckDailyBoards(int firstDay, int lastDay, std::string& lines);

}  // namespace levels
