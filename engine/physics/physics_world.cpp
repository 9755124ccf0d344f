/*
 * Ties one PhysicsScene to one World and wraps it in the public interface. Of finds or creates the
 * physics inside World::physicsStep, where a PhysicsStepper owns it; when that function runs, Step
 * moves the scene on and then an earlier step function follows, if there was one. Most other
 * methods pass straight to the scene, turning QueryTriggers into a bool on the way.
 */
#include "engine/physics/physics_world.h"

#include <functional>
#include <utility>

#include "engine/core/world.h"
#include "engine/physics/detail/physics_scene.h"

namespace engine {

namespace {

/// What sits in World::physicsStep: owns the physics, and calls on to a step function that
/// was there before.
struct PhysicsStepper {
    // Shared because std::function requires a copyable callable; copies of the step function then
    // drive the same physics.
    std::shared_ptr<PhysicsWorld> physics;
    std::function<void(float)> chained;
    void operator()(float dt) const {
        physics->Step(dt);
        if (chained) chained(dt);
    }
};

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : scene_(std::make_unique<detail::PhysicsScene>(world)) {}

// Defined here, where PhysicsScene is a complete type, as unique_ptr needs to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(World& world) {
    // target gives null unless the stored callable is exactly a PhysicsStepper, so one wrapped in
    // another function is not recognised and a second physics would be made.
    if (auto* stepper = world.physicsStep.target<PhysicsStepper>()) return *stepper->physics;
    // Braced initialisers run left to right: the physics is built first, then the old step
    // function is moved out to be chained.
    PhysicsStepper stepper{std::make_shared<PhysicsWorld>(world), std::move(world.physicsStep)};
    // Taken before the stepper is moved away; the object is on the heap, so the reference survives
    // the move.
    PhysicsWorld& physics = *stepper.physics;
    world.physicsStep = std::move(stepper);
    return physics;
}

World& PhysicsWorld::world() const {
    return scene_->world();
}

Vector2 PhysicsWorld::gravity() const {
    b2Vec2 g = scene_->box2d().GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vector2 g) {
    scene_->box2d().SetGravity(b2Vec2(g.x, g.y));
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    scene_->IgnoreLayerCollision(a, b, ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    return scene_->GetIgnoreLayerCollision(a, b);
}

void PhysicsWorld::Step(float dt) {
    scene_->Step(dt, velocityIterations, positionIterations);
}

void PhysicsWorld::SyncTransforms() {
    scene_->SyncTransforms();
}

RaycastHit2D PhysicsWorld::CircleCast(Vector2 origin, float radius, Vector2 direction,
                                      float distance, LayerMask mask, QueryTriggers triggers) {
    return scene_->CircleCast(origin, radius, direction, distance, mask,
                              triggers == QueryTriggers::Collide);
}

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance,
                                   LayerMask mask, QueryTriggers triggers) {
    return scene_->Raycast(origin, direction, distance, mask, triggers == QueryTriggers::Collide);
}

Collider2D* PhysicsWorld::OverlapCircle(Vector2 point, float radius, LayerMask mask,
                                        QueryTriggers triggers) {
    // The final true sets this apart from OverlapCircleAll; an empty result becomes null.
    auto all = scene_->OverlapCircle(point, radius, mask, triggers == QueryTriggers::Collide, true);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vector2 point, float radius, LayerMask mask,
                                                        QueryTriggers triggers) {
    return scene_->OverlapCircle(point, radius, mask, triggers == QueryTriggers::Collide, false);
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point, LayerMask mask, QueryTriggers triggers) {
    return scene_->OverlapPoint(point, mask, triggers == QueryTriggers::Collide);
}

std::size_t PhysicsWorld::BodyCount() const {
    return scene_->BodyCount();
}

std::size_t PhysicsWorld::ColliderCount() const {
    return scene_->ColliderCount();
}

}  // namespace engine
