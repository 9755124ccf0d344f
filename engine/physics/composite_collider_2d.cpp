/*
 * Keeps local-space pieces in the order they were added, calls GeometryChanged after each change
 * to the list, and appends copies of them to the caller's list on request.
 */
#include "engine/physics/composite_collider_2d.h"

#include <cmath>
#include <utility>

#include "engine/math/mathf.h"

namespace engine {

// ax and ay are half-sides turned by the angle: size (2, 4) at angle 0 gives corners (-1, -2), (1,
// -2), (1, 2), (-1, 2) about the centre.
void CompositeCollider2D::AddBox(Vector2 center, Vector2 size, float angle) {
    float r = angle * Mathf::Deg2Rad;
    Vector2 ax{std::cos(r) * size.x * 0.5f, std::sin(r) * size.x * 0.5f};
    Vector2 ay{-std::sin(r) * size.y * 0.5f, std::cos(r) * size.y * 0.5f};
    AddPolygon({center - ax - ay, center + ax - ay, center + ax + ay, center - ax + ay});
}

void CompositeCollider2D::AddPolygon(std::vector<Vector2> points) {
    shapes_.push_back({Shape::Kind::Polygon, std::move(points), 0});
    GeometryChanged();
}

void CompositeCollider2D::AddCircle(Vector2 center, float radius) {
    shapes_.push_back({Shape::Kind::Circle, {center}, radius});
    GeometryChanged();
}

void CompositeCollider2D::ClearShapes() {
    shapes_.clear();
    GeometryChanged();
}

void CompositeCollider2D::CollectShapes(std::vector<Shape>& out) const {
    out.insert(out.end(), shapes_.begin(), shapes_.end());
}

}  // namespace engine
