#pragma once

#include "engine/math/vector2.h"

namespace engine {

class Collider2D;

/// The result of a cast: empty (`collider` null) when nothing was hit. The collider pointer
/// is valid until the end of the frame.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;       // world point on the collider's surface
    Vector2 normal;      // unit surface normal at `point`, facing the caster
    float distance = 0;  // how far the cast travelled; 0 when it started overlapping
    float fraction = 0;  // distance / the cast's maximum distance
    Vector2 centroid;    // centre of the cast circle at the hit (the point itself for a ray)

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
