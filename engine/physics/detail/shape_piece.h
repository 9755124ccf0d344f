#pragma once

#include <array>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/bounds.h"

namespace engine {
class Transform;
}

namespace engine::detail {

/// Where a collider sits in the world: position, rotation (degrees) and scale of its object.
struct Pose2D {
    Vector2 position;
    float rotation = 0;
    Vector3 scale = Vector3::One();

    static Pose2D Of(const Transform& t);
    /// Local point to world, as Transform::TransformPoint does it.
    Vector2 Apply(Vector2 local) const;
};

/// A convex piece of collider geometry, already in world space and checked so that Box2D
/// accepts it (no degenerate polygons: its asserts would abort).
struct ShapePiece {
    enum class Kind { Circle, Polygon, Segment };
    static constexpr int kMaxVertices = 8;  // Box2D's polygon limit

    Kind kind = Kind::Circle;
    std::array<Vector2, kMaxVertices> v{};  // circle: v[0] centre; segment: v[0], v[1]
    int count = 0;                          // polygon: counter-clockwise vertices
    float radius = 0;
};

/// Points closer than this are one point; matches Box2D's own welding.
inline constexpr float kWeldDistance = 0.0025f;

/// Turns local shapes (with the collider's offset) into world-space convex pieces.
void BuildPieces(const std::vector<Collider2D::Shape>& shapes, Vector2 offset, const Pose2D& pose,
                 std::vector<ShapePiece>& out);

/// Does `p` lie in the piece's area (never for segments)? The inside test of
/// ClosestPointOnPiece, without looking for the nearest point.
bool PieceContains(const ShapePiece& piece, Vector2 p);

/// The point of the piece nearest to `p`; `inside` tells whether `p` lies in its area.
Vector2 ClosestPointOnPiece(const ShapePiece& piece, Vector2 p, bool& inside);

void AddToBounds(const ShapePiece& piece, Bounds2D& box, bool& empty);

}  // namespace engine::detail
