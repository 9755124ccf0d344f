/*
 * Samples each segment of a curve into its own run of points, then answers position queries from
 * those runs without touching the curve. Take fills the tables and At only reads them, so Take has
 * to come first and again after the path moves.
 */
#include "game/bot/path_samples.h"

#include <algorithm>
#include <cmath>

#include "engine/math/bezier_curve.h"
#include "engine/math/bezier_point.h"

namespace game {

void PathSamples::Take(const engine::BezierCurve& curve) {
    engine::Vector2 probe[3] = {curve.GetPointAt(0).XY(), curve.GetPointAt(0.5f).XY(),
                                curve.GetPointAt(1).XY()};
    if (curve_ == &curve && std::equal(probe, probe + 3, probe_)) return;
    curve_ = &curve;
    std::copy(probe, probe + 3, probe_);
    first_ = probe[0];
    end_ = probe[2];
    prefix_.assign(1, 0.0f);
    shares_.clear();
    start_.assign(1, 0);
    points_.clear();
    int segments = curve.segmentCount();
    float length = curve.length();
    tail_ = first_;
    // With nothing to sample, the tables stay empty and At gives first_ for every t below 1.
    if (segments == 0 || !(length > 0)) return;
    const int budget = std::max(kMaxSamples / segments, 2);
    for (int i = 0; i < segments; ++i) {
        float share = curve.SegmentShare(i);
        shares_.push_back(share);
        prefix_.push_back(prefix_.back() + share);  // in segment order, as the path sums them
        const engine::BezierPoint& a = *curve.GetAnchor(i);
        const engine::BezierPoint& b = *curve.GetAnchor((i + 1) % curve.pointCount());
        // A quarter share of a path 20 long is 5 units, so about 100 pieces and 101 points.
        int pieces = std::clamp(static_cast<int>(std::ceil(share * length / kSpacing)), 1, budget);
        for (int k = 0; k <= pieces; ++k) {
            float u = static_cast<float>(k) / static_cast<float>(pieces);
            points_.push_back(engine::BezierCurve::GetPoint(a, b, u).XY());
        }
        start_.push_back(static_cast<int>(points_.size()));
    }
    tail_ = points_.back();
}

engine::Vector2 PathSamples::At(float t) const {
    if (!(t > 0)) return first_;  // NaN too, as the path itself does
    if (t >= 1) return end_;
    if (shares_.empty()) return first_;
    auto first = prefix_.begin() + 1;
    // Finds the first running sum above t. With sums 0, 0.25, 1, t = 0.25 lands in segment 1 at
    // local 0. A segment with zero share is never picked, so the division below is sound.
    auto segment = static_cast<std::size_t>(std::upper_bound(first, prefix_.end(), t) - first);
    if (segment >= shares_.size()) return tail_;
    float local = (t - prefix_[segment]) / shares_[segment];
    int from = start_[segment];
    int pieces = start_[segment + 1] - from - 1;
    float x = std::clamp(local, 0.0f, 1.0f) * static_cast<float>(pieces);
    // At local 1, x equals pieces; holding k one lower keeps k + 1 inside this segment's run.
    int k = std::min(static_cast<int>(x), pieces - 1);
    auto at = static_cast<std::size_t>(from + k);
    return engine::Vector2::Lerp(points_[at], points_[at + 1], x - static_cast<float>(k));
}

}  // namespace game
