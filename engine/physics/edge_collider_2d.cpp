/*
 * Keeps the polyline and hands it out as a single Edge shape; an accepted change of points also
 * reports GeometryChanged.
 */
#include "engine/physics/edge_collider_2d.h"

#include <utility>

namespace engine {

bool EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    if (points.size() < 2) return false;
    points_ = std::move(points);
    GeometryChanged();
    return true;
}

void EdgeCollider2D::CollectShapes(std::vector<Shape>& out) const {
    out.push_back({Shape::Kind::Edge, points_, 0});
}

}  // namespace engine
