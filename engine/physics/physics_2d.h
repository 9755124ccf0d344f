/*
 * Declares a stateless static front to the current world's physics. Queries take a layer mask and
 * a trigger policy, both with the same defaults as in PhysicsWorld, while the layer collision
 * settings take plain layer indices.
 */
#pragma once

#include <vector>

#include "engine/math/vector2.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit_2d.h"

namespace engine {

class Collider2D;

/// Physics queries and settings on the current world (see PhysicsWorld for the details).
class Physics2D {
public:
    static constexpr float kInfinity = PhysicsWorld::kInfinity;

    // The default mask is all bits but bit 2, 0xfffffffb. A caller who wants another mask has to
    // spell out the distance first, since a LayerMask doesn't convert to float.
    static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction,
                                   float distance = kInfinity,
                                   LayerMask mask = LayerMask::DefaultRaycastLayers(),
                                   QueryTriggers triggers = QueryTriggers::Collide);
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                LayerMask mask = LayerMask::DefaultRaycastLayers(),
                                QueryTriggers triggers = QueryTriggers::Collide);
    static Collider2D* OverlapCircle(Vector2 point, float radius,
                                     LayerMask mask = LayerMask::DefaultRaycastLayers(),
                                     QueryTriggers triggers = QueryTriggers::Collide);
    // Returns a new vector, empty when nothing matches, where OverlapCircle gives null.
    static std::vector<Collider2D*> OverlapCircleAll(
        Vector2 point, float radius, LayerMask mask = LayerMask::DefaultRaycastLayers(),
        QueryTriggers triggers = QueryTriggers::Collide);
    static Collider2D* OverlapPoint(Vector2 point,
                                    LayerMask mask = LayerMask::DefaultRaycastLayers(),
                                    QueryTriggers triggers = QueryTriggers::Collide);

    static Vector2 gravity();
    static void SetGravity(Vector2 g);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
};

}  // namespace engine
