/*
 * Supplies a single circle centred on the local origin, and reports a geometry change only when
 * the radius really differs.
 */
#include "engine/physics/circle_collider_2d.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    GeometryChanged();
}

void CircleCollider2D::CollectShapes(std::vector<Shape>& out) const {
    out.push_back({Shape::Kind::Circle, {Vector2{}}, radius_});
}

}  // namespace engine
