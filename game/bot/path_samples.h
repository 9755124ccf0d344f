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
/// Samples sit every `kSpacing` world units of the path (at most `kMaxSamples`); between two of
/// them the path bends by well under a hundredth of a unit. Taken again whenever the path's
/// ends or middle moved.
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
    engine::Vector2 probe_[3];  // the path's start, middle and end when taken
    engine::Vector2 end_;       // at t >= 1: the last anchor, also on a closed path
    std::vector<engine::Vector2> points_;
};

}  // namespace game
