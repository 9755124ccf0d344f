#pragma once

#include <string>
#include <vector>

#include "game/adfree/date_time.h"

namespace game {

/// One stored timer: its id and the moment it completes.
struct TimerData {
    std::string Guid;
    DateTime TargetDateTime;
};

/// The stored list of running timers.
struct Timers {
    std::vector<TimerData> ActiveTimers;

    Timers() = default;
    explicit Timers(std::vector<TimerData> activeTimers) : ActiveTimers(std::move(activeTimers)) {}

    /// {"ActiveTimers":[{"Guid":"…","TargetDateTime":"…Z"},…]}, without white space.
    std::string ToJson() const;
    /// Reads the text ToJson writes. False, with the reason in `why`, for anything else (bad
    /// JSON, a missing or mistyped member, a date not in the stored form, an id twice); `out` is
    /// then untouched.
    static bool FromJson(const std::string& text, Timers& out, std::string& why);
};

}  // namespace game
