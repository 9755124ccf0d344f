#pragma once

#include <vector>

#include "engine/physics/collider_2d.h"

namespace engine {

/// A polyline of two or more points in local space, solid from both sides.
class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return points_; }
    int pointCount() const { return static_cast<int>(points_.size()); }
    /// False (and nothing changes) for fewer than two points.
    bool SetPoints(std::vector<Vector2> points);

protected:
    void CollectShapes(std::vector<Shape>& out) const override;

private:
    std::vector<Vector2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
