#include "game/bot/path_samples.h"

#include <algorithm>
#include <cmath>

#include "engine/math/bezier_curve.h"

namespace game {

void PathSamples::Take(const engine::BezierCurve& curve) {
    engine::Vector2 probe[3] = {curve.GetPointAt(0).XY(), curve.GetPointAt(0.5f).XY(),
                                curve.GetPointAt(1).XY()};
    if (curve_ == &curve && std::equal(probe, probe + 3, probe_)) return;
    curve_ = &curve;
    std::copy(probe, probe + 3, probe_);
    end_ = probe[2];
    float length = curve.length();
    int count = std::clamp(static_cast<int>(std::ceil(length / kSpacing)), 1, kMaxSamples);
    points_.resize(static_cast<std::size_t>(count) + 1);
    for (int k = 0; k < count; ++k)
        points_[static_cast<std::size_t>(k)] =
            curve.GetPointAt(static_cast<float>(k) / static_cast<float>(count)).XY();
    // Just short of 1: the end of the last segment, which on a closed path is its start.
    points_.back() = curve.GetPointAt(std::nextafter(1.0f, 0.0f)).XY();
}

engine::Vector2 PathSamples::At(float t) const {
    if (points_.empty()) return {};
    if (!(t > 0)) return points_.front();  // NaN too, as the path itself does
    if (t >= 1) return end_;
    float x = t * static_cast<float>(points_.size() - 1);
    auto k = static_cast<std::size_t>(x);
    if (k + 1 >= points_.size()) return points_.back();
    return engine::Vector2::Lerp(points_[k], points_[k + 1], x - static_cast<float>(k));
}

}  // namespace game
