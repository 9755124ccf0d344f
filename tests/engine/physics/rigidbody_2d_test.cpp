/*
 * Runs rigid bodies through a stepped world and checks motion, mass, drag, teleports and the link
 * between colliders and bodies. The scenes come from the shared fixture, with a local helper for
 * static edges. Gravity is off unless a test sets it, so expected positions are plain speed times
 * frames over 60. Several tests also count the world's bodies, since a collider without a
 * Rigidbody2D has a static body of its own.
 */
#include <gtest/gtest.h>

#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

#include "tests/engine/physics/physics_fixture.h"

namespace engine {
namespace {

using testing_physics::PhysicsFixture;

struct Rigidbody2DTest : PhysicsFixture {
    // A static edge from `a` to `b`. With bounciness 1 a ball leaves at the speed it came in with;
    // with 0 it stops there.
    EdgeCollider2D* Wall(Vector2 a, Vector2 b, float bounciness) {
        auto* edge = world.CreateObject("wall")->AddComponent<EdgeCollider2D>();
        edge->SetPoints({a, b});
        edge->SetSharedMaterial({0, bounciness});
        return edge;
    }
};

TEST_F(Rigidbody2DTest, ImpulseMovesABallThatBouncesOffAStaticEdge) {
    Wall({-5, 2}, {5, 2}, 1);
    Rigidbody2D* ball = Ball("ball", {0, 0}, 0.5f, {}, false);
    ball->AddForce({0, 6}, ForceMode2D::Impulse);  // mass 1: 6 units per second
    EXPECT_FLOAT_EQ(ball->velocity().y, 6);
    // Six frames are 0.1 s, and 6 * 0.1 = 0.6.
    Frame(6);
    float y = ball->transform().Position().y;
    EXPECT_NEAR(y, 0.6f, 0.02f);
    // With radius 0.5 the centre turns back at y = 1.5, after 0.25 s. By frame 36, at 0.6 s, it
    // has come back for about 0.35 s and is near y = -0.6.
    Frame(30);
    EXPECT_LT(ball->transform().Position().y, 1.0f);  // came back from the edge at y = 2
    EXPECT_NEAR(ball->velocity().y, -6, 0.1f);
    EXPECT_NEAR(ball->velocity().x, 0, 1e-4f);
    EXPECT_FLOAT_EQ(ball->position().y, ball->transform().Position().y);
}

TEST_F(Rigidbody2DTest, WithoutBouncinessTheBallStopsAtTheEdge) {
    Wall({-5, 2}, {5, 2}, 0);
    Rigidbody2D* ball = Ball("ball", {0, 0}, 0.5f, {0, 6}, false);
    // Long enough to travel 4 units unhindered, so resting at 1.5 (the edge at 2 less the radius)
    // shows that the edge held it.
    Frame(40);
    EXPECT_NEAR(ball->transform().Position().y, 1.5f, 0.02f);
    EXPECT_NEAR(ball->velocity().y, 0, 0.05f);
}

// An impulse changes velocity by impulse / mass. The two default bodies both get 2 / 1 = 2,
// although one has a hundred times the other's area; a mass of 2 gives 2 / 2 = 1.
TEST_F(Rigidbody2DTest, MassIsTheComponentsNotTheShapeArea) {
    Rigidbody2D* small = Ball("small", {-3, 0}, 0.2f, {}, false);
    Rigidbody2D* big = Ball("big", {3, 0}, 2, {}, false);
    Rigidbody2D* heavy = Ball("heavy", {0, 5}, 0.2f, {}, false);
    heavy->SetMass(2);
    for (Rigidbody2D* rb : {small, big, heavy})
        rb->AddForce({2, 0}, ForceMode2D::Impulse);
    EXPECT_FLOAT_EQ(small->velocity().x, 2);
    EXPECT_FLOAT_EQ(big->velocity().x, 2);
    EXPECT_FLOAT_EQ(heavy->velocity().x, 1);
}

TEST_F(Rigidbody2DTest, GravityScaleAndDrag) {
    physics.SetGravity({0, -10});
    Rigidbody2D* falling = Ball("falling", {-3, 0}, 0.2f, {}, false);
    Rigidbody2D* floating = Ball("floating", {0, 0}, 0.2f, {}, false);
    floating->SetGravityScale(0);
    Rigidbody2D* dragged = Ball("dragged", {3, 0}, 0.2f, {4, 0}, false);
    dragged->SetGravityScale(0);
    dragged->SetDrag(1);
    // One second: gravity of -10 gives a speed of -10, and the drag leaves about 0.37 * 4 = 1.47,
    // between the two bounds below.
    Frame(60);
    EXPECT_NEAR(falling->velocity().y, -10, 0.01f);
    EXPECT_EQ(floating->transform().Position().y, 0);
    EXPECT_LT(dragged->velocity().x, 4 * 0.4f);  // about e^-1 of it after a second
    EXPECT_GT(dragged->velocity().x, 4 * 0.3f);
}

TEST_F(Rigidbody2DTest, TransformMovesTeleportAndMovePositionArrivesInOneStep) {
    Ball("zone", {2, 0}, 0.3f, {});  // dynamic: a kinematic body never touches a static one
    Rigidbody2D* body = Ball("body", {0, 0}, 0.2f, {});
    body->SetBodyType(RigidbodyType2D::Kinematic);
    // A hand-moved transform wins over the simulation.
    body->transform().localPosition = {0, 3, 0};
    Frame();
    EXPECT_FLOAT_EQ(body->position().y, 3);
    // SetPosition moves the body and the object at once (a portal).
    body->SetPosition({0.5f, 0});
    EXPECT_FLOAT_EQ(body->transform().Position().x, 0.5f);
    EXPECT_FLOAT_EQ(body->position().y, 0);
    body->MovePosition({2, 0});
    // Covering 1.5 units in one frame takes 90 units per second. That speed lasts for the step
    // only, and the velocity reads zero afterwards.
    Frame();
    EXPECT_NEAR(body->transform().Position().x, 2, 1e-4f);
    EXPECT_EQ(body->velocity(), Vector2{});
    EXPECT_TRUE(journal.empty());  // contacts are found at the start of a step
    // The previous step began with the body at x = 0.5, well clear of the zone. This one begins
    // with it at x = 2, so the enter comes now.
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"zone:enter:body", "body:enter:zone"}));
}

TEST_F(Rigidbody2DTest, ABodyAddedLaterTakesOverTheCollidersAndGivesThemBack) {
    // The shooter's flow: a loaded ball has a collider only; firing adds the body.
    GameObject* o = Circle("shot", {0, 0}, 0.3f, true);
    auto* collider = o->GetComponent<Collider2D>();
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    // The collider alone already counts as one body, the static one made for it.
    EXPECT_EQ(physics.BodyCount(), 1u);
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->AddForce({3, 0}, ForceMode2D::Impulse);
    EXPECT_EQ(collider->attachedRigidbody(), rb);
    EXPECT_EQ(physics.BodyCount(), 1u);  // the static stand-in went
    // An impulse of 3 on mass 1 gives 3 units per second, so ten frames cover 0.5.
    Frame(10);
    float x = o->transform().Position().x;
    EXPECT_NEAR(x, 0.5f, 0.01f);
    // The component goes at the end of the next frame, so that frame still moves the object by 3 /
    // 60 = 1 / 20.
    world.Destroy(rb);
    Frame(2);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    EXPECT_EQ(physics.BodyCount(), 1u);
    EXPECT_FLOAT_EQ(o->transform().Position().x, x + 1.0f / 20);  // one more frame, then still
}

TEST_F(Rigidbody2DTest, ReparentingMovesAColliderOntoOrOffABody) {
    Rigidbody2D* carrier = Ball("carrier", {0, 0}, 0.2f, {2, 0}, false);
    GameObject* loose = Circle("loose", {0, 1}, 0.2f, false);
    auto* collider = loose->GetComponent<Collider2D>();
    loose->transform().SetParent(&carrier->transform());
    // Half a second at 2 units per second carries both objects to x = 1.
    Frame(30);
    EXPECT_EQ(collider->attachedRigidbody(), carrier);
    EXPECT_NEAR(loose->transform().Position().x, 1, 1e-3f);  // carried along
    EXPECT_NEAR(collider->bounds().Center().x, 1, 1e-3f);
    loose->transform().SetParent(nullptr);
    Frame();
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    // The carrier's body and the static one that the loose collider has again.
    EXPECT_EQ(physics.BodyCount(), 2u);
}

TEST_F(Rigidbody2DTest, DynamicBodyRotationIsWrittenBackUnlessFrozen) {
    Rigidbody2D* spinning = Ball("spinning", {-2, 0}, 0.3f, {});
    // Without drag nothing slows the spin: 90 degrees per second for 30 frames ends at 45. The
    // frozen body is given the same speed and must not turn at all.
    spinning->SetAngularDrag(0);
    spinning->SetAngularVelocity(90);
    Rigidbody2D* frozen = Ball("frozen", {2, 0}, 0.3f, {});
    frozen->SetFreezeRotation(true);
    frozen->SetAngularVelocity(90);
    Frame(30);
    EXPECT_NEAR(spinning->transform().Rotation(), 45, 0.5f);
    EXPECT_EQ(frozen->transform().Rotation(), 0);
}

}  // namespace
}  // namespace engine
