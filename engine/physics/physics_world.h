#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit_2d.h"

namespace engine {

class Collider2D;
class World;

namespace detail {
class PhysicsScene;
}

/// Whether a query sees trigger colliders.
enum class QueryTriggers { Collide, Ignore };

/// The 2D physics of one World. Made on first use, it hooks itself into World::physicsStep
/// and lives as long as the world. Each fixed step it pushes moved transforms into the
/// simulation, steps it, writes the moving bodies back, then calls the trigger and
/// collision callbacks (never from inside the step, so they may create and destroy).
class PhysicsWorld {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The physics of `world`, created and hooked in on the first call.
    static PhysicsWorld& Of(World& world);

    World& world() const;

    /// World units per second squared; (0, -9.81) by default.
    Vector2 gravity() const;
    void SetGravity(Vector2 g);
    int velocityIterations = 8;
    int positionIterations = 3;

    /// Collision matrix: colliders on layers `a` and `b` pass through each other (triggers
    /// included). Queries use layer masks instead.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    /// One fixed step; the world calls it after FixedUpdate.
    void Step(float dt);
    /// Pushes transforms moved since the last step into the simulation (queries do it).
    void SyncTransforms();

    /// A circle of `radius` moved from `origin` along `direction` (any length) for at most
    /// `distance` (casts are capped at 1000 units); the nearest hit. A circle that starts
    /// overlapping a collider hits it at distance 0.
    RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction,
                            float distance = kInfinity,
                            LayerMask mask = LayerMask::DefaultRaycastLayers(),
                            QueryTriggers triggers = QueryTriggers::Collide);
    /// A ray; one starting inside a collider hits it at distance 0.
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                         LayerMask mask = LayerMask::DefaultRaycastLayers(),
                         QueryTriggers triggers = QueryTriggers::Collide);
    /// The first collider (in creation order) touching the circle, or null.
    Collider2D* OverlapCircle(Vector2 point, float radius,
                              LayerMask mask = LayerMask::DefaultRaycastLayers(),
                              QueryTriggers triggers = QueryTriggers::Collide);
    /// Every collider touching the circle, in creation order.
    std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius,
                                              LayerMask mask = LayerMask::DefaultRaycastLayers(),
                                              QueryTriggers triggers = QueryTriggers::Collide);
    Collider2D* OverlapPoint(Vector2 point, LayerMask mask = LayerMask::DefaultRaycastLayers(),
                             QueryTriggers triggers = QueryTriggers::Collide);

    /// Box2D bodies alive (rigid bodies plus one static body per collider without one).
    std::size_t BodyCount() const;
    std::size_t ColliderCount() const;

    /// For the physics components' own use.
    detail::PhysicsScene& scene() { return *scene_; }

private:
    std::unique_ptr<detail::PhysicsScene> scene_;
};

}  // namespace engine
