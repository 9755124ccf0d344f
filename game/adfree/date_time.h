#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

/// 100-nanosecond ticks: the precision the stored timer list keeps.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

/// A moment in UTC, counted from 1970-01-01.
using DateTime = std::chrono::time_point<std::chrono::system_clock, Ticks>;

/// The calendar clock's "now" (engine::WallClock).
DateTime UtcNow();

/// "2026-12-25T18:00:00.1234567Z": ISO 8601 extended, fraction of 1 to 7 digits with trailing
/// zeros dropped (no dot for a whole second).
std::string FormatIso8601(DateTime t);
/// Reads exactly the form FormatIso8601 writes (years 0001 to 9999, "Z" at the end). False for
/// anything else, leaving `out` as it was.
bool ParseIso8601(std::string_view text, DateTime& out);
/// "12/25/2026 18:00:00" (month/day/year, 24-hour clock), as the log shows a target.
std::string FormatGeneral(DateTime t);

/// Whole seconds from `from` to `to`, to the nearest integer, halves to even.
std::int32_t RoundedSecondsBetween(DateTime from, DateTime to);

}  // namespace game
