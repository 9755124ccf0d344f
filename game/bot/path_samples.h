#pragma once

#include <vector>

#include "engine/math/vector2.h"

namespace engine {
class BezierCurve;
}

namespace game {

/// The chain's path as a dense polyline, for foreseeing where many balls will be: a point at a
/// fraction of the path costs a lookup and a lerp instead of a Bezier evaluation.
///
/// Each segment is sampled on its own, from its start to its end, every `kSpacing` world units
/// or so (at most `kMaxSamples` in all), and a fraction is found in the segments as the path
/// itself finds it; between two samples the path bends by a few thousandths of a unit. Taken
/// again whenever the path's ends or middle moved.
class PathSamples {
public:
    static constexpr float kSpacing = 0.05f;
    static constexpr int kMaxSamples = 8192;

    /// Takes `curve` unless it is the one already taken and has not moved.
    void Take(const engine::BezierCurve& curve);
    /// The point at fraction t of the path, as BezierCurve::GetPointAt gives it.
    engine::Vector2 At(float t) const;

private:
    const engine::BezierCurve* curve_ = nullptr;
    engine::Vector2 probe_[3];   // the path's start, middle and end when taken
    engine::Vector2 first_;      // at t <= 0: the first anchor
    engine::Vector2 end_;        // at t >= 1: the last anchor, also on a closed path
    engine::Vector2 tail_;       // past the sum of the shares: the end of the last segment
    std::vector<float> prefix_;  // prefix_[i]: shares of the segments before i
    std::vector<float> shares_;
    std::vector<int> start_;  // segment i's samples: points_[start_[i]] to points_[start_[i + 1]]
    std::vector<engine::Vector2> points_;
};

}  // namespace game
