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
    /// The present waits for the display's refresh, so no timer is needed.
    void SetDisplayPaced(bool paced) { displayPaced_ = paced; }
    bool DisplayPaced() const { return displayPaced_; }

    /// Call once per frame after presenting; returns when the next frame is due.
    void Wait();
    /// Frame-to-frame intervals so far: "600 intervals, median 16.67 ms, ...".
    std::string Summary() const;

private:
    Clock::duration budget_{};
    Clock::time_point next_;
    Clock::time_point lastStart_;
    bool displayPaced_ = false;
    std::vector<float> intervalsMs_;
};

}  // namespace app
