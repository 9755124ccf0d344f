/*
 * Reads either a fixed time or the system clock plus an offset, kept apart so that fixing and
 * releasing the clock leaves the offset alone.
 */
#include "engine/platform/wall_clock.h"

#include <atomic>
#include <chrono>

namespace engine {

namespace {

std::atomic<std::int64_t> offsetMs{0};
std::atomic<bool> fixed{false};
std::atomic<std::int64_t> fixedMs{0};

std::int64_t SystemMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

std::int64_t WallClock::NowMs() {
    return fixed.load() ? fixedMs.load() : SystemMs() + offsetMs.load();
}

std::int64_t WallClock::NowSeconds() {
    std::int64_t ms = NowMs();
    // Rounds down below zero too, where plain division would round toward zero: -1 and -1000 give
    // -1, -1001 gives -2.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

void WallClock::Advance(std::int64_t ms) {
    if (fixed.load()) {
        fixedMs += ms;
    } else {
        offsetMs += ms;
    }
}

void WallClock::SetOffsetMs(std::int64_t ms) {
    offsetMs = ms;
}

void WallClock::SetFixed(std::optional<std::int64_t> ms) {
    // Stored before the flag, so a reader that sees the clock newly fixed does not get the old
    // time.
    if (ms) fixedMs = *ms;
    fixed = ms.has_value();
}

bool WallClock::IsFixed() {
    return fixed.load();
}

void WallClock::Reset() {
    fixed = false;
    offsetMs = 0;
    fixedMs = 0;
}

}  // namespace engine
