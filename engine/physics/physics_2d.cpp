/*
 * Gives static access to the physics of whichever world is current. Calls and their arguments pass
 * unchanged to that world's PhysicsWorld, so results and edge cases are decided there. Nothing is
 * cached here, so a switch of the current world takes effect on the next call.
 */
#include "engine/physics/physics_2d.h"

#include "engine/core/world.h"

namespace engine {

namespace {
// Looked up anew per call. Of creates the physics on first use, so even a getter such as gravity()
// can hook a new PhysicsWorld into the world.
PhysicsWorld& Current() {
    return PhysicsWorld::Of(World::Current());
}
}  // namespace

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                   LayerMask mask, QueryTriggers triggers) {
    return Current().CircleCast(origin, radius, direction, distance, mask, triggers);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask,
                                QueryTriggers triggers) {
    return Current().Raycast(origin, direction, distance, mask, triggers);
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, LayerMask mask,
                                     QueryTriggers triggers) {
    return Current().OverlapCircle(point, radius, mask, triggers);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, LayerMask mask,
                                                     QueryTriggers triggers) {
    return Current().OverlapCircleAll(point, radius, mask, triggers);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, LayerMask mask, QueryTriggers triggers) {
    return Current().OverlapPoint(point, mask, triggers);
}

Vector2 Physics2D::gravity() {
    return Current().gravity();
}

void Physics2D::SetGravity(Vector2 g) {
    Current().SetGravity(g);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    Current().IgnoreLayerCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    return Current().GetIgnoreLayerCollision(a, b);
}

}  // namespace engine
