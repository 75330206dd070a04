#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace vorla {

// A day of the proleptic Gregorian calendar, as the page writes dates.
struct CalendarDate {
    int year = 0;
    int month = 0; // 1-12
    int day = 0;   // 1-31

    bool operator==(const CalendarDate&) const = default;
    friend bool operator<(const CalendarDate& a, const CalendarDate& b) {
        return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
    }
    friend bool operator>(const CalendarDate& a, const CalendarDate& b) { return b < a; }
};

// "2026-12-13" when it names a real day (leap days included), else nothing.
// Exactly four, two and two digits: no signs, spaces or shorter forms.
std::optional<CalendarDate> parse_calendar_date(std::string_view text);

// "2026-12-13"
std::string format_calendar_date(const CalendarDate& date);

} // namespace vorla
