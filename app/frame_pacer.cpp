#include "app/frame_pacer.h"

#include <algorithm>
#include <cstdio>
#include <thread>

namespace app {

namespace {
// The last stretch before a deadline is waited out by yielding: the scheduler's wake-up
// from a sleep is late by up to about this much.
constexpr auto kSpinMargin = std::chrono::microseconds(1500);
constexpr std::size_t kIntervalsKept = 1 << 16;
}  // namespace

FramePacer::FramePacer(double framesPerSecond) {
    SetRate(framesPerSecond);
}

void FramePacer::SetRate(double framesPerSecond) {
    budget_ = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / std::max(1.0, framesPerSecond)));
}

void FramePacer::Wait() {
    Clock::time_point now = Clock::now();
    if (!displayPaced_) {
        next_ = next_ == Clock::time_point() ? now + budget_ : next_ + budget_;
        // Far behind (a stall, a dragged window): start the beat again instead of racing.
        if (now > next_ + budget_) next_ = now;
        if (next_ - now > kSpinMargin) std::this_thread::sleep_until(next_ - kSpinMargin);
        while (Clock::now() < next_)
            std::this_thread::yield();
        now = Clock::now();
    }
    if (lastStart_ != Clock::time_point() && intervalsMs_.size() < kIntervalsKept) {
        intervalsMs_.push_back(std::chrono::duration<float, std::milli>(now - lastStart_).count());
    }
    lastStart_ = now;
}

std::string FramePacer::Summary() const {
    if (intervalsMs_.empty()) return "no frames";
    std::vector<float> v = intervalsMs_;
    std::sort(v.begin(), v.end());
    auto at = [&](double q) {
        return static_cast<double>(
            v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))]);
    };
    char text[160];
    std::snprintf(text, sizeof text,
                  "%zu intervals, median %.2f ms, 5%% %.2f ms, 95%% %.2f ms, max %.2f ms", v.size(),
                  at(0.5), at(0.05), at(0.95), static_cast<double>(v.back()));
    return text;
}

}  // namespace app
