#pragma once

#include <vector>

#include "engine/math/vector2.h"
#include "engine/physics/contact_point_2d.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

/// A non-trigger contact as one of its two colliders sees it. Pointers are valid for the
/// duration of the callback that receives it.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // the receiver's collider
    Rigidbody2D* rigidbody = nullptr;     // the other collider's body, if any
    /// Empty on exit. Points lie between the two surfaces as the step left them.
    std::vector<ContactPoint2D> contacts;
    Vector2 relativeVelocity;  // theirs minus ours, as they met (before the bounce)
};

}  // namespace engine
