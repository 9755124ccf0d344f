#pragma once

#include <vector>

#include "engine/math/vector2.h"

namespace engine {
class BezierCurve;
class World;
}  // namespace engine

namespace game {

/// Turns an authored Bezier path into the chain path: a straight polyline of 201 samples
/// (200 and a closing segment when closed), so that progress along it is arc length.
class CurveSegmentation {
public:
    /// Samples per chain path in open mode.
    static constexpr int kSampleCount = 201;

    /// The chain path of `curve`: a new root object "Way" in the curve's world.
    static engine::BezierCurve* CreateSegmentedCurve(const engine::BezierCurve& curve, bool closed);

    /// The authored path's points at t = 0, 0.005, ..., 1.
    static std::vector<engine::Vector2> PointsSegmentation(const engine::BezierCurve& curve);

    /// A "Way" object with a straight anchor per point, "Point 1", "Point 2", ...; when
    /// closed, drops the last point and closes the path.
    static engine::BezierCurve* CreateCurvePointsBased(engine::World& world,
                                                       std::vector<engine::Vector2> points,
                                                       bool closed);
};

}  // namespace game
