#pragma once

// Private to the physics module: geometric queries against single Box2D fixtures.
#include <box2d/box2d.h>

#include "engine/math/vector2.h"
#include "engine/physics/raycast_hit_2d.h"

namespace engine::detail {

struct SurfacePoint {
    Vector2 surface;  // nearest point of the fixture's surface
    float gap = 0;    // distance from the point to the fixture (0 or less: inside)
};

/// Polygons and edges are taken without Box2D's contact skin, so queries are exact.
SurfacePoint ClosestOnFixture(const b2Fixture* f, Vector2 point);

/// A circle moved from `origin` along the unit `dir` for at most `distance`; fills every
/// field of `hit` but the collider. Starting overlapped is a hit at distance 0.
bool CircleCastFixture(const b2Fixture* f, Vector2 origin, float radius, Vector2 dir,
                       float distance, RaycastHit2D& hit);

/// The same for a ray; starting inside is a hit at distance 0.
bool RaycastFixture(const b2Fixture* f, Vector2 origin, Vector2 dir, float distance,
                    RaycastHit2D& hit);

}  // namespace engine::detail
