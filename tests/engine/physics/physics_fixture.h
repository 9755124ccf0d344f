/*
 * Shared ground for the physics tests: a gravity-free world, helpers that fill it with circles and
 * bodies, and a journal of trigger calls. Each helper-made circle carries a component that writes
 * its enters and exits into the harness's one journal. A test steps the world with Frame and then
 * reads or takes the lines.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine::testing_physics {

// 60 frames make one second, so a speed of 6 covers 0.1 per frame.
constexpr float kFrame = 1.0f / 60.0f;

/// Writes "<own object>:enter:<other object>" and the exit form into a shared journal.
class TriggerJournal : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    void OnTriggerEnter2D(Collider2D& other) override { Note("enter", other); }
    void OnTriggerExit2D(Collider2D& other) override { Note("exit", other); }

private:
    void Note(const char* what, Collider2D& other) {
        if (journal)
            journal->push_back(gameObject().name + ":" + what + ":" + other.gameObject().name);
    }
};

/// A world without gravity and helpers that build circles and bodies in it.
struct PhysicsHarness {
    // Members are destroyed in reverse order, so an exit raised while the world is torn down still
    // has a journal to write to.
    std::vector<std::string> journal;  // outlives the world
    World world;
    PhysicsWorld& physics = PhysicsWorld::Of(world);

    PhysicsHarness() { physics.SetGravity({0, 0}); }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i)
            world.Step(kFrame);
    }

    // Without a Rigidbody2D the circle is static. The journal component comes with it, so solid
    // circles would record trigger calls too.
    GameObject* Circle(const std::string& name, Vector2 at, float radius, bool trigger,
                       int layer = Layers::Default) {
        GameObject* o = world.CreateObject(name);
        o->layer = layer;
        o->transform().localPosition = {at.x, at.y, 0};
        auto* c = o->AddComponent<CircleCollider2D>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        o->AddComponent<TriggerJournal>()->journal = &journal;
        return o;
    }

    /// A dynamic circle moving at `velocity`.
    Rigidbody2D* Ball(const std::string& name, Vector2 at, float radius, Vector2 velocity,
                      bool trigger = true) {
        GameObject* o = Circle(name, at, radius, trigger);
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetVelocity(velocity);
        return rb;
    }

    std::vector<std::string> Take() {
        auto out = std::move(journal);
        // A moved-from vector has an unspecified content; clearing makes the next Take start from
        // empty.
        journal.clear();
        return out;
    }
};

// Gives each TEST_F its own world. A test that needs several worlds builds PhysicsHarness
// directly.
struct PhysicsFixture : ::testing::Test, PhysicsHarness {};

}  // namespace engine::testing_physics
