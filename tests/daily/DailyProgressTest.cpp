// A player's progress with one difficulty's boards of the day: streaks over
// days in a row, gaps, the same day twice, and a clock set back, which never
// extends a streak and never loses a solved day.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/daily/DailyProgress.h"
#include "tests/support/NamedCase.h"

namespace daily {
namespace {

using test_support::PrintTo;

struct Solve {
    // A day number as DayNumber gives it, so days in a row differ by one.
    int day;
    int seconds;
};

struct ProgressCase {
    std::string name;
    std::vector<Solve> solves;
    DailyProgress expected;
};

class Progress : public ::testing::TestWithParam<ProgressCase> {};

// Starts from an empty progress and feeds in the solves in the listed order, which matters because
// a day may be earlier than the one before it. The fields are compared singly so that a failure
// names the one that is wrong.
TEST_P(Progress, FollowsTheSolves) {
    DailyProgress progress;
    for (const Solve& solve : GetParam().solves) {
        RecordSolve(progress, solve.day, solve.seconds);
    }
    EXPECT_EQ(progress.lastSolvedDay, GetParam().expected.lastSolvedDay);
    EXPECT_EQ(progress.streak, GetParam().expected.streak);
    EXPECT_EQ(progress.bestSeconds, GetParam().expected.bestSeconds);
    EXPECT_EQ(progress.solvedCount, GetParam().expected.solvedCount);
}

// The expected values are last solved day, streak, best seconds and number of solves. In "clock
// back then on", day 98 lowers the best time to 50 and adds a solve but leaves the last day at
// 100, so day 101 still makes a streak of 2. The same day twice counts two solves but one streak
// day. Negative days are ordinary days: -5 to -4 is one step.
INSTANTIATE_TEST_SUITE_P(
    Daily, Progress,
    ::testing::Values(
        ProgressCase{"first solve", {{100, 90}}, {100, 1, 90, 1}},
        ProgressCase{"three days in a row", {{100, 90}, {101, 80}, {102, 95}}, {102, 3, 80, 3}},
        ProgressCase{"a gap starts again", {{100, 90}, {101, 80}, {103, 70}}, {103, 1, 70, 3}},
        ProgressCase{"the same day twice", {{100, 90}, {100, 60}}, {100, 1, 60, 2}},
        ProgressCase{"clock set back", {{100, 90}, {101, 80}, {99, 50}}, {101, 2, 50, 3}},
        ProgressCase{"clock back then on", {{100, 90}, {98, 50}, {101, 80}}, {101, 2, 50, 3}},
        ProgressCase{"zero seconds count as one", {{100, 0}}, {100, 1, 1, 1}},
        ProgressCase{"a day before 1970", {{-5, 40}, {-4, 30}}, {-4, 2, 30, 2}}),
    test_support::CaseName{});

// Solving days 100 and 101 gives a streak of 2. It still shows on 102, one day later, and not on
// 103, two days later. The last line gets 2 again after that 0, so asking about a day must not
// change the stored progress.
TEST(DailyStreak, IsShownWhileTodayOrYesterdayWasSolved) {
    DailyProgress progress;
    EXPECT_EQ(StreakOn(progress, 100), 0);
    EXPECT_FALSE(SolvedOn(progress, 100));
    RecordSolve(progress, 100, 30);
    RecordSolve(progress, 101, 30);
    EXPECT_TRUE(SolvedOn(progress, 101));
    EXPECT_FALSE(SolvedOn(progress, 102));
    EXPECT_EQ(StreakOn(progress, 101), 2);
    EXPECT_EQ(StreakOn(progress, 102), 2) << "still alive until the day ends";
    EXPECT_EQ(StreakOn(progress, 103), 0) << "a missed day ends it";
    EXPECT_EQ(StreakOn(progress, 99), 2) << "a clock set back loses nothing";
}

}  // namespace
}  // namespace daily
