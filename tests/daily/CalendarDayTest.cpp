// Calendar dates and day numbers: known dates, a round trip over every day of
// the supported years' edges and leap days, and the strict text form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/daily/CalendarDay.h"
#include "tests/support/NamedCase.h"

namespace daily {
namespace {

using test_support::PrintTo;

struct KnownDay {
    std::string name;  // the date's text
    int dayNumber;
};

class KnownDays : public ::testing::TestWithParam<KnownDay> {};

// The date's text is the only input. It is parsed, turned into a day number and back, and printed
// again, so each of the four functions is held against the table's values.
TEST_P(KnownDays, DateAndDayNumberAgree) {
    const std::optional<CalendarDate> date = ParseDate(GetParam().name);
    // Ends the test here, since the lines below read the optional's value.
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(DayNumber(*date), GetParam().dayNumber);
    EXPECT_EQ(DateOf(GetParam().dayNumber), *date);
    EXPECT_EQ(FormatDate(*date), GetParam().name);
}

// Day numbers from the calendar of a trusted library, computed once.
INSTANTIATE_TEST_SUITE_P(Calendar, KnownDays,
                         ::testing::Values(KnownDay{"1970-01-01", 0}, KnownDay{"1969-12-31", -1},
                                           KnownDay{"2000-02-29", 11016},
                                           KnownDay{"2024-03-01", 19783},
                                           KnownDay{"2027-01-02", 20820},
                                           KnownDay{"0001-01-01", -719162},
                                           KnownDay{"9999-12-31", 2932896}),
                         test_support::CaseName{});

// The years 1900 to 2100 contain both century rules: 2000 has a leap day, 1900 and 2100 have none.
// The walk starts one day early so that the first day checked already has a predecessor.
TEST(CalendarDays, EveryDayFollowsTheOneBefore) {
    CalendarDate previous = DateOf(DayNumber({1899, 12, 31}));
    for (int day = DayNumber({1900, 1, 1}); day <= DayNumber({2101, 1, 1}); ++day) {
        const CalendarDate date = DateOf(day);
        // A failed check leaves the test at the first bad day instead of repeating the failure for
        // the thousands after it.
        ASSERT_TRUE(IsRealDate(date)) << FormatDate(date);
        ASSERT_EQ(DayNumber(date), day) << FormatDate(date);
        const bool nextDay = date.year == previous.year && date.month == previous.month &&
                             date.day == previous.day + 1;
        // February 1900 shows this step: the 28th is followed by March 1, the same year with the
        // month one higher. After December the year goes up by one and the month returns to 1. The
        // day must be 1 in both cases, which is checked below.
        const bool nextMonth = (date.year == previous.year && date.month == previous.month + 1) ||
                               (date.year == previous.year + 1 && date.month == 1);
        ASSERT_TRUE(nextDay || (nextMonth && date.day == 1)) << FormatDate(date);
        previous = date;
    }
}

struct BadText {
    std::string name;  // what is wrong with it
    std::string text;
};

class BadDates : public ::testing::TestWithParam<BadText> {};

// A date that does not exist has to be refused, not carried over, so April 31 must not turn into
// May 1.
TEST_P(BadDates, AreRefused) {
    EXPECT_FALSE(ParseDate(GetParam().text).has_value());
}

// The first cases have the right form but name no real day; year 0 lies just below the first
// supported date, 0001-01-01. The later ones are wrong in form: the sign case still has ten
// characters and would pass a number reader that accepts signs, and the trailing space follows a
// valid date, so the whole text has to be used up.
INSTANTIATE_TEST_SUITE_P(
    Calendar, BadDates,
    ::testing::Values(BadText{"century not a leap year", "1900-02-29"},
                      BadText{"no leap day", "2023-02-29"},
                      BadText{"day 31 of April", "2024-04-31"}, BadText{"month 13", "2024-13-01"},
                      BadText{"month 0", "2024-00-10"}, BadText{"day 0", "2024-01-00"},
                      BadText{"year 0", "0000-01-01"}, BadText{"one digit month", "2024-1-01"},
                      BadText{"slashes", "2024/01/01"}, BadText{"trailing space", "2024-01-01 "},
                      BadText{"sign", "+024-01-01"}, BadText{"empty", ""}),
    test_support::CaseName{});

}  // namespace
}  // namespace daily
