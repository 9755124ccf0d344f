#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quorvel::analytics {

/// The stored date-time form of the package: month/day/year hours:minutes:seconds, two digits
/// each, a four-digit year and a 24-hour clock ("03/15/2024 18:05:09"), whatever the locale.
class DateTimeText {
public:
    /// The minimum date, meaning "none".
    static constexpr const char* kMinDate = "01/01/0001 00:00:00";

    /// `seconds` since 1970-01-01 00:00:00 of the same clock (universal or local).
    static std::string Format(std::int64_t seconds);
    /// Seconds since 1970 of the same clock; nothing when `text` is not in the form or names
    /// no real date.
    static std::optional<std::int64_t> Parse(const std::string& text);
    /// Seconds since 1970 of kMinDate.
    static std::int64_t MinDateSeconds();

    /// The local clock's offset from universal time at `utcSeconds` (the platform's zone).
    static std::int64_t LocalOffsetSeconds(std::int64_t utcSeconds);
};

}  // namespace quorvel::analytics
