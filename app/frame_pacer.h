#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace app {

/// Keeps the window's frames on a steady beat. When presenting waits for the display (vsync),
/// the display sets the beat; otherwise frames start on fixed deadlines, slept to just short
/// of each and then waited out precisely (a plain sleep overshoots by milliseconds).
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(double framesPerSecond);
    void SetRate(double framesPerSecond);

    /// Call once per frame after presenting, with how long the present took; returns when the
    /// next frame is due.
    void Wait(Clock::duration presentTook);
    /// Presenting has been seen to wait for the display.
    bool DisplayPaced() const { return displayPaced_; }
    /// Frame-to-frame intervals so far: "median 16.7 ms, 95% 16.9 ms, max 17.4 ms".
    std::string Summary() const;

private:
    Clock::duration budget_;
    Clock::time_point next_;
    Clock::time_point lastStart_;
    bool started_ = false;
    bool displayPaced_ = false;
    int slowPresents_ = 0;
    int presents_ = 0;
    std::vector<float> intervalsMs_;
};

}  // namespace app
