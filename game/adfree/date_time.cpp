/*
 * Converts between tick-based UTC moments and text, and measures rounded gaps between moments.
 * Both formatters take their calendar fields from Split, while the parser checks text field by
 * field with Digits and builds the moment only once every part has passed. Nothing here keeps
 * state between calls.
 */
#include "game/adfree/date_time.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/platform/wall_clock.h"

namespace game {
namespace {

using std::chrono::days;
using std::chrono::floor;
using std::chrono::sys_days;
using std::chrono::year_month_day;

struct Parts {
    year_month_day date;
    std::int64_t secondOfDay = 0;
    std::int64_t fraction = 0;  // ticks within the second
};

// Rounds down to the day, so the rest is never negative, even before 1970. One tick before the
// epoch gives 1969-12-31, second 86399 and fraction 9999999.
Parts Split(DateTime t) {
    auto day = floor<days>(t);
    Ticks rest = t - day;
    std::int64_t ticks = rest.count();
    return {year_month_day{sys_days{day}}, ticks / 10'000'000, ticks % 10'000'000};
}

// Checks the characters first because from_chars alone would accept a minus sign or stop early at
// a non-digit.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    if (at + count > text.size()) return false;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    auto [ptr, ec] = std::from_chars(text.data() + at, text.data() + at + count, out);
    return ec == std::errc() && ptr == text.data() + at + count;
}

}  // namespace

DateTime UtcNow() {
    return DateTime{
        std::chrono::duration_cast<Ticks>(std::chrono::milliseconds{engine::WallClock::NowMs()})};
}

std::string FormatIso8601(DateTime t) {
    Parts p = Split(t);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d",
                  static_cast<int>(p.date.year()), static_cast<unsigned>(p.date.month()),
                  static_cast<unsigned>(p.date.day()), static_cast<int>(p.secondOfDay / 3600),
                  static_cast<int>(p.secondOfDay / 60 % 60), static_cast<int>(p.secondOfDay % 60));
    std::string out = text;
    if (p.fraction != 0) {
        char digits[16];
        // Padding to seven digits keeps the place value: 50000 ticks print as "0050000" and are
        // trimmed to "005", where unpadded digits would read as half a second.
        std::snprintf(digits, sizeof digits, "%07lld", static_cast<long long>(p.fraction));
        std::string f = digits;
        while (!f.empty() && f.back() == '0')
            f.pop_back();
        out += "." + f;
    }
    return out + "Z";
}

bool ParseIso8601(std::string_view text, DateTime& out) {
    // yyyy-MM-ddTHH:mm:ss[.f{1,7}]Z
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // Twenty characters is the shortest full form, so the fixed positions and text[19] below can
    // be read without going past the end.
    if (text.size() < 20 || !Digits(text, 0, 4, y) || text[4] != '-' || !Digits(text, 5, 2, mo) ||
        text[7] != '-' || !Digits(text, 8, 2, d) || text[10] != 'T' || !Digits(text, 11, 2, h) ||
        text[13] != ':' || !Digits(text, 14, 2, mi) || text[16] != ':' || !Digits(text, 17, 2, s)) {
        return false;
    }
    std::int64_t fraction = 0;
    std::size_t at = 19;
    if (text[at] == '.') {
        std::size_t start = ++at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        std::size_t count = at - start;
        if (count < 1 || count > 7) return false;
        // Runs seven times whatever the digit count, filling with zeros: ".5" becomes 5000000
        // ticks.
        for (std::size_t i = start; i < start + 7; ++i)
            fraction = fraction * 10 + (i < at ? text[i] - '0' : 0);
    }
    // The length test comes first, so text[at] is not read when the digits run to the end of the
    // text.
    if (at + 1 != text.size() || text[at] != 'Z') return false;
    year_month_day date{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(mo)},
                        std::chrono::day{static_cast<unsigned>(d)}};
    // date.ok() turns down days such as 30 February. A leap second written as 60 is refused too.
    if (y < 1 || !date.ok() || h > 23 || mi > 59 || s > 59) return false;
    out = DateTime{sys_days{date}} + std::chrono::hours{h} + std::chrono::minutes{mi} +
          std::chrono::seconds{s} + Ticks{fraction};
    return true;
}

std::string FormatGeneral(DateTime t) {
    Parts p = Split(t);
    char text[48];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d:%02d",
                  static_cast<unsigned>(p.date.month()), static_cast<unsigned>(p.date.day()),
                  static_cast<int>(p.date.year()), static_cast<int>(p.secondOfDay / 3600),
                  static_cast<int>(p.secondOfDay / 60 % 60), static_cast<int>(p.secondOfDay % 60));
    return text;
}

// A gap of 2.5 seconds gives 2 and 3.5 gives 4; the result is negative when `to` is earlier. Gaps
// beyond the range are held at plus or minus 2147483647, since casting a double that does not fit
// is undefined.
std::int32_t RoundedSecondsBetween(DateTime from, DateTime to) {
    double seconds = std::chrono::duration<double>(to - from).count();
    double rounded = std::nearbyint(seconds);  // the default rounding: halves to even
    constexpr double kMost = std::numeric_limits<std::int32_t>::max();
    if (rounded > kMost) return std::numeric_limits<std::int32_t>::max();
    if (rounded < -kMost) return -std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(rounded);
}

}  // namespace game
