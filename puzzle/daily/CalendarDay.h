// Calendar dates as day numbers: day 0 is 1970-01-01 in the proleptic
// Gregorian calendar, so that the days of a streak and the board of a date
// are plain integer arithmetic, the same on every platform.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace daily {

struct CalendarDate {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31

    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// The day number of a date; the date must exist.
int DayNumber(const CalendarDate& date);
CalendarDate DateOf(int dayNumber);

// Whether the date exists (leap years included); years 1 to 9999.
bool IsRealDate(const CalendarDate& date);

// "YYYY-MM-DD" exactly, of a real date; nothing for anything else.
std::optional<CalendarDate> ParseDate(std::string_view text);
std::string FormatDate(const CalendarDate& date);

}  // namespace daily
