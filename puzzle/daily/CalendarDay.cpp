/*
 * Converts dates to day numbers and back, and dates to text and back, with integers alone. Both
 * day conversions work in 400-year eras of 146097 days whose years begin in March, and shift by
 * 719468 to put day 0 at 1970-01-01. ParseDate passes its numbers through IsRealDate, so a date it
 * returns is fit for DayNumber, which checks nothing itself.
 */
#include "puzzle/daily/CalendarDay.h"

#include <cstdio>

namespace daily {
namespace {

constexpr bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month indexes the table, so it must be 1..12; IsRealDate tests that range first and relies
// on && to stop there.
constexpr int DaysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Floor division, for the years before 1970.
constexpr int FloorDiv(int a, int b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

}  // namespace

// Counts from 0000-03-01, so that the leap day ends each 400-year era's years.
int DayNumber(const CalendarDate& date) {
    // January and February count as months 10 and 11 of the year before: 1970-01-01 becomes year
    // 1969, so era 4, year 369 of the era and day 306, and the result is 0.
    const int year = date.month <= 2 ? date.year - 1 : date.year;
    const int era = FloorDiv(year, 400);
    const int yearOfEra = year - era * 400;                               // 0..399
    const int monthFromMarch = (date.month + 9) % 12;                     // March = 0
    const int dayOfYear = (153 * monthFromMarch + 2) / 5 + date.day - 1;  // 0..365
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CalendarDate DateOf(int dayNumber) {
    const int z = dayNumber + 719468;
    const int era = FloorDiv(z, 146097);
    const int dayOfEra = z - era * 146097;  // 0..146096
    // Taking off the leap days passed leaves 365 days to a year: day 1460, the leap day that
    // closes year 3, gives 1459 / 365 = 3, where 1460 / 365 would give 4.
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int monthFromMarch = (5 * dayOfYear + 2) / 153;
    CalendarDate date;
    date.day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    date.month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    date.year = yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0);
    return date;
}

bool IsRealDate(const CalendarDate& date) {
    return date.year >= 1 && date.year <= 9999 && date.month >= 1 && date.month <= 12 &&
           date.day >= 1 && date.day <= DaysInMonth(date.year, date.month);
}

std::optional<CalendarDate> ParseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    // Tests each character itself, so signs and spaces fail; at most four digits are read, so the
    // value cannot overflow.
    const auto number = [&](std::size_t from, std::size_t digits) -> std::optional<int> {
        int value = 0;
        for (std::size_t i = from; i < from + digits; ++i) {
            if (text[i] < '0' || text[i] > '9') {
                return std::nullopt;
            }
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const std::optional<int> year = number(0, 4);
    const std::optional<int> month = number(5, 2);
    const std::optional<int> day = number(8, 2);
    if (!year || !month || !day) {
        return std::nullopt;
    }
    const CalendarDate date{*year, *month, *day};
    return IsRealDate(date) ? std::optional<CalendarDate>(date) : std::nullopt;
}

std::string FormatDate(const CalendarDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

}  // namespace daily
