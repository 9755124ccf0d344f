#pragma once

#include <cstdint>
#include <optional>

namespace engine {

/// The calendar clock the game reads (timers, sessions, retention, reminders): Unix time in
/// milliseconds. Injected so that tests and headless runs decide "now": either the system clock
/// shifted by an offset, or a fixed time that only moves when told to.
class WallClock {
public:
    /// Milliseconds since 1970-01-01 UTC. Safe to call from any thread.
    static std::int64_t NowMs();
    /// Whole seconds since 1970-01-01 UTC.
    static std::int64_t NowSeconds();

    /// Adds `ms` to what the clock reads from now on (a fixed clock moves by it too).
    static void Advance(std::int64_t ms);
    /// Shift of the system clock (the windowed game's --clock-offset).
    static void SetOffsetMs(std::int64_t ms);
    /// Stops the clock at `ms` (nullopt: back to the system clock with its offset).
    static void SetFixed(std::optional<std::int64_t> ms);
    static bool IsFixed();
    /// The system clock without offset (tests call it between cases).
    static void Reset();
};

}  // namespace engine
