/*
 * Converts between seconds since 1970 and fixed-form date text by calendar arithmetic of its own;
 * only the local offset asks the platform. Format splits a count into whole days and a remainder
 * within the day, while Parse checks shape and ranges before doing the reverse. Both day
 * conversions use a year that starts in March, so that the leap day falls at its end.
 */
#include "services/quorvel_analytics/date_time_text.h"

#include <cstdio>
#include <ctime>

namespace quorvel::analytics {

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as months 10 and 11 of the previous year. 03/15/2024 gives era 5,
    // year 24 of it and day 14 of that year, so 730485 + 8780 - 719468 = 19797.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days counted so far, so that the division by 365 gives the year of the
    // era, 0 to 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
}

bool IsLeap(std::int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

unsigned DaysInMonth(std::int64_t y, unsigned m) {
    static const unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Rounds down for a positive `b`, where plain division rounds towards zero: -1 over 86400 gives
// -1, so Format shows 12/31/1969 23:59:59.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

std::string DateTimeText::Format(std::int64_t seconds) {
    const std::int64_t days = FloorDiv(seconds, 86400);
    const std::int64_t rest = seconds - days * 86400;
    std::int64_t y = 0;
    unsigned m = 0, d = 0;
    CivilFromDays(days, y, m, d);
    char text[48];
    std::snprintf(text, sizeof text, "%02u/%02u/%04lld %02d:%02d:%02d", m, d,
                  static_cast<long long>(y), static_cast<int>(rest / 3600),
                  static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
    return text;
}

std::optional<std::int64_t> DateTimeText::Parse(const std::string& text) {
    // Exactly "MM/dd/yyyy HH:mm:ss": nothing more, nothing less.
    if (text.size() != 19) return std::nullopt;
    static const char shape[] = "00/00/0000 00:00:00";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (shape[i] == '0' ? !digit : text[i] != shape[i]) return std::nullopt;
    }
    auto number = [&](std::size_t at, std::size_t n) {
        int v = 0;
        for (std::size_t i = at; i < at + n; ++i)
            v = v * 10 + (text[i] - '0');
        return v;
    };
    const unsigned m = static_cast<unsigned>(number(0, 2));
    const unsigned d = static_cast<unsigned>(number(3, 2));
    const int y = number(6, 4);
    const int hh = number(11, 2), mm = number(14, 2), ss = number(17, 2);
    // The month is checked before DaysInMonth uses it as an index; year 0000 is refused.
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return std::nullopt;
    if (hh > 23 || mm > 59 || ss > 59) return std::nullopt;
    return DaysFromCivil(y, m, d) * 86400 + hh * 3600 + mm * 60 + ss;
}

std::int64_t DateTimeText::MinDateSeconds() {
    return DaysFromCivil(1, 1, 1) * 86400;
}

// The offset holds for that moment, daylight saving included; 0 when the platform cannot convert
// the time.
std::int64_t DateTimeText::LocalOffsetSeconds(std::int64_t utcSeconds) {
    std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}

}  // namespace quorvel::analytics
