/*
 * Parses and prints dates in the strict YYYY-MM-DD form under Gregorian leap-year rules. A date
 * must be exactly ten characters with dashes in fixed places and digits only, and its day must
 * exist in its month.
 */
#include "core/app/calendar_date.hpp"

#include <array>
#include <cstdio>

namespace vorla {
namespace {

constexpr int kMonths = 12;

// Century years need a multiple of 400: 1900 is not a leap year, but 2000 is.
bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
    static constexpr std::array<int, kMonths> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && is_leap_year(year)) return 29;
    return kDays.at(static_cast<std::size_t>(month - 1));
}

// Sign characters are refused, so "+1" or "-1" never parses; the fixed slices it gets are never
// empty.
std::optional<int> digits(std::string_view text) {
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::optional<CalendarDate> parse_calendar_date(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto year = digits(text.substr(0, 4));
    const auto month = digits(text.substr(5, 2));
    const auto day = digits(text.substr(8, 2));
    // Year 0000 is refused, and so is a day past its month's end, e.g. 2023-04-31.
    if (!year || !month || !day || *year < 1 || *month < 1 || *month > kMonths || *day < 1 ||
        *day > days_in_month(*year, *month)) {
        return std::nullopt;
    }
    return CalendarDate{*year, *month, *day};
}

std::string format_calendar_date(const CalendarDate& date) {
    std::array<char, 16> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%04d-%02d-%02d", date.year, date.month, date.day);
    return buffer.data();
}

} // namespace vorla
