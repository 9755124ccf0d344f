#pragma once

#include "engine/math/vector2.h"
#include "game/shooting/collision_2d_side_type.h"

namespace engine {
class Collider2D;
struct Collision2D;
}  // namespace engine

namespace game {

/// Classifies on which side of a box a contact lies.
class Collision2DExtensions {
public:
    /// The side of the box (centre `center`, corner `max`) that `contact` lies on, by angle:
    /// a contact to the right of the centre gives Left, one above it Bottom.
    static Collision2DSideType GetContactSide(engine::Vector2 max, engine::Vector2 center,
                                              engine::Vector2 contact);
    /// The same for the collider's bounds and its first current contact point; None when it
    /// touches nothing.
    static Collision2DSideType GetContactSide(const engine::Collider2D& collider);
    /// The same for the bounds of the collision's collider and its first contact point; None
    /// for a collision without points.
    static Collision2DSideType GetContactSide(const engine::Collision2D& collision);
};

}  // namespace game
