#pragma once

#include <vector>

#include "engine/physics/collider_2d.h"

namespace engine {

/// One collider made of several pieces (boxes, polygons, circles) in local space: it is
/// touched while any piece is, so a body moving from one piece into an overlapping one
/// stays inside. Concave polygons are split into convex parts.
class CompositeCollider2D : public Collider2D {
public:
    /// `angle` in degrees, counter-clockwise about the box's centre.
    void AddBox(Vector2 center, Vector2 size, float angle = 0);
    /// A simple (not self-crossing) outline of three or more points.
    void AddPolygon(std::vector<Vector2> points);
    void AddCircle(Vector2 center, float radius);
    void ClearShapes();
    int shapeCount() const { return static_cast<int>(shapes_.size()); }

protected:
    void CollectShapes(std::vector<Shape>& out) const override;

private:
    std::vector<Shape> shapes_;
};

}  // namespace engine
