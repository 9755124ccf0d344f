#pragma once

#include "engine/math/vector2.h"

namespace engine {

class Collider2D;

/// One point where two colliders touch, seen from `otherCollider` (ours).
struct ContactPoint2D {
    Vector2 point;         // world point of contact
    Vector2 normal;        // unit, pointing from `collider` (theirs) towards `otherCollider` (ours)
    float separation = 0;  // negative while overlapping
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // the collider asked
};

}  // namespace engine
