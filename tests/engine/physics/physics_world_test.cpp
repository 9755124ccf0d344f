#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/collision_listener_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/physics_world.h"

#include "tests/engine/physics/physics_fixture.h"

namespace engine {
namespace {

using testing_physics::PhysicsFixture;
using testing_physics::PhysicsHarness;
using Lines = std::vector<std::string>;

struct PhysicsWorldTest : PhysicsFixture {};

TEST_F(PhysicsWorldTest, TriggerEnterAndExitComeAfterTheStepOncePerPairToBothSides) {
    Circle("zone", {0, 0}, 0.5f, true);
    Circle("far", {0, 5}, 0.5f, true);
    Rigidbody2D* ball = Ball("ball", {-2, 0}, 0.25f, {6, 0});
    Lines first;
    for (int i = 0; i < 40 && first.empty(); ++i) {
        Frame();
        first = Take();
    }
    // The side created first hears it first.
    EXPECT_EQ(first, (Lines{"zone:enter:ball", "ball:enter:zone"}));
    // Box2D finds contacts at the start of a step: the first overlap was at x = -0.7, and the
    // callback sees the transform where the step left the body.
    EXPECT_NEAR(ball->transform().Position().x, -0.6f, 1e-4f);
    Frame(40);
    EXPECT_EQ(Take(), (Lines{"zone:exit:ball", "ball:exit:zone"}));
    EXPECT_GT(ball->transform().Position().x, 2.0f);
}

TEST_F(PhysicsWorldTest, StaticAndKinematicPairsNeverTouch) {
    // Box2D's rule: one of the two must be dynamic. Chain balls see only the fired ball.
    Circle("a", {0, 0}, 0.5f, true);
    GameObject* b = Circle("b", {0.2f, 0}, 0.5f, true);
    b->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    Frame(3);
    EXPECT_TRUE(journal.empty());
}

/// An overlap, then something that ends it while the two still overlap.
struct EndCase {
    const char* name;
    std::function<void(World&, GameObject* ball, GameObject* zone)> end;
    Lines atOnce;  // right after `end`
    Lines later;   // over the next two frames
};

TEST(PhysicsWorldEndTest, DisablingOrDestroyingWhileOverlappingSendsExitsSafely) {
    const std::vector<EndCase> cases = {
        {"zone collider disabled",
         [](World&, GameObject*, GameObject* zone) {
             zone->GetComponent<Collider2D>()->SetEnabled(false);
         },
         {"zone:exit:ball", "ball:exit:zone"},
         {}},
        {"ball deactivated",
         [](World&, GameObject* ball, GameObject*) { ball->SetActive(false); },
         {"zone:exit:ball"},  // the ball's own components went off with it
         {}},
        {"ball destroyed",
         [](World& w, GameObject* ball, GameObject*) { w.Destroy(ball); },
         {},
         {"zone:exit:ball"}},  // at the end of the frame; nothing to the dying ball
        {"zone collider destroyed",
         [](World& w, GameObject*, GameObject* zone) {
             w.Destroy(zone->GetComponent<Collider2D>());
         },
         {},
         {"zone:exit:ball", "ball:exit:zone"}},
        {"ball body destroyed",  // gone at the end of the frame: a static collider is left
         [](World& w, GameObject* ball, GameObject*) {
             w.Destroy(ball->GetComponent<Rigidbody2D>());
         },
         {},
         {"zone:exit:ball", "ball:exit:zone"}},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsHarness h;
        GameObject* zone = h.Circle("zone", {0, 0}, 0.5f, true);
        GameObject* ball = &h.Ball("ball", {0.2f, 0}, 0.25f, {})->gameObject();
        h.Frame();
        ASSERT_EQ(h.Take(), (Lines{"zone:enter:ball", "ball:enter:zone"}));
        c.end(h.world, ball, zone);
        EXPECT_EQ(h.Take(), c.atOnce);
        h.Frame(2);
        EXPECT_EQ(h.Take(), c.later);
        h.Frame(3);
        EXPECT_TRUE(h.journal.empty());
    }
}

TEST_F(PhysicsWorldTest, ReenabledColliderEntersAgain) {
    GameObject* zone = Circle("zone", {0, 0}, 0.5f, true);
    Ball("ball", {0.2f, 0}, 0.25f, {});
    Frame();
    Take();
    auto* collider = zone->GetComponent<Collider2D>();
    collider->SetEnabled(false);
    Take();
    Frame();
    EXPECT_TRUE(Take().empty());
    collider->SetEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (Lines{"zone:enter:ball", "ball:enter:zone"}));
}

/// On the zone: answers a ball by spawning a new body in the zone and destroying the ball;
/// answers the spawned body by switching its collider off and destroying it.
class Spawner : public Component {
public:
    int spawned = 0;
    void OnTriggerEnter2D(Collider2D& other) override {
        World& w = gameObject().world();
        if (other.gameObject().name == "ball") {
            GameObject* o = w.CreateObject("spawned");
            o->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
            o->AddComponent<Rigidbody2D>();
            ++spawned;
            w.Destroy(&other.gameObject());
        } else if (other.gameObject().name == "spawned") {
            other.SetEnabled(false);  // its exit comes out in the middle of this enter
            w.Destroy(&other.gameObject());
        }
    }
};

TEST_F(PhysicsWorldTest, CallbacksMayCreateAndDestroyBodies) {
    GameObject* zone = Circle("zone", {0, 0}, 0.5f, true);
    auto* spawner = zone->AddComponent<Spawner>();
    Ball("ball", {-1, 0}, 0.25f, {6, 0});
    Frame(20);
    EXPECT_EQ(spawner->spawned, 1);
    EXPECT_EQ(Take(), (Lines{"zone:enter:ball", "zone:exit:ball", "zone:enter:spawned",
                             "zone:exit:spawned"}));
    EXPECT_EQ(physics.BodyCount(), 1u);  // the zone's own static body is all that is left
    EXPECT_EQ(physics.ColliderCount(), 1u);
}

TEST_F(PhysicsWorldTest, CollisionMatrixAndLayerChangesFilterPairs) {
    GameObject* zone = Circle("zone", {0, 0}, 0.5f, true, Layers::Target);
    Ball("ball", {0.2f, 0}, 0.25f, {});  // on "Default"
    physics.IgnoreLayerCollision(Layers::Default, Layers::Target);
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(Layers::Target, Layers::Default));
    Frame(2);
    EXPECT_TRUE(Take().empty());
    physics.IgnoreLayerCollision(Layers::Default, Layers::Target, false);
    Frame();
    EXPECT_EQ(Take(), (Lines{"zone:enter:ball", "ball:enter:zone"}));
    physics.IgnoreLayerCollision(Layers::Default, Layers::Target);
    Frame();
    EXPECT_EQ(Take(), (Lines{"zone:exit:ball", "ball:exit:zone"}));
    zone->layer = Layers::Default;  // Default-Default still collides
    Frame();
    EXPECT_EQ(Take(), (Lines{"zone:enter:ball", "ball:enter:zone"}));
}

TEST_F(PhysicsWorldTest, ChangingTheRadiusKeepsAContactThatStillTouches) {
    Circle("zone", {0, 0}, 0.5f, true);
    Rigidbody2D* ball = Ball("ball", {0.6f, 0}, 0.25f, {});
    auto* collider = ball->gameObject().GetComponent<CircleCollider2D>();
    Frame();
    ASSERT_EQ(Take().size(), 2u);
    collider->SetRadius(0.2f);  // still overlapping: no exit, no second enter
    Frame(2);
    EXPECT_TRUE(Take().empty());
    collider->SetRadius(0.05f);
    Frame();
    EXPECT_EQ(Take(), (Lines{"zone:exit:ball", "ball:exit:zone"}));
}

TEST_F(PhysicsWorldTest, DestroyingObjectsFreesTheirBodies) {
    Circle("static", {0, 0}, 0.5f, false);
    Rigidbody2D* rb = Ball("dynamic", {3, 0}, 0.5f, {});
    GameObject* child = world.CreateObject("child", &rb->transform());
    child->AddComponent<CircleCollider2D>();
    EXPECT_EQ(physics.BodyCount(), 2u);
    EXPECT_EQ(child->GetComponent<Collider2D>()->attachedRigidbody(), rb);
    for (GameObject* o : world.RootObjects())
        world.Destroy(o);
    Frame();
    EXPECT_EQ(physics.BodyCount(), 0u);
    EXPECT_EQ(physics.ColliderCount(), 0u);
}

/// Notes solid contacts as the ball sees them.
class CollisionJournal : public Component, public CollisionListener2D {
public:
    std::vector<Collision2D> entered;
    int exited = 0;
    void OnCollisionEnter2D(const Collision2D& c) override { entered.push_back(c); }
    void OnCollisionExit2D(const Collision2D&) override { ++exited; }
};

TEST_F(PhysicsWorldTest, SolidContactsReachCollisionListenersWithPointsAndNormals) {
    GameObject* wall = world.CreateObject("wall");
    auto* edge = wall->AddComponent<EdgeCollider2D>();
    edge->SetPoints({{-5, 2}, {5, 2}});
    edge->SetSharedMaterial({0, 1});
    Rigidbody2D* ball = Ball("ball", {1, 0}, 0.5f, {0, 6}, false);
    auto* listener = ball->gameObject().AddComponent<CollisionJournal>();
    Frame(30);
    ASSERT_EQ(listener->entered.size(), 1u);
    const Collision2D& hit = listener->entered[0];
    EXPECT_EQ(hit.collider, edge);
    EXPECT_EQ(hit.otherCollider, ball->gameObject().GetComponent<Collider2D>());
    ASSERT_EQ(hit.contacts.size(), 1u);
    EXPECT_NEAR(hit.contacts[0].point.x, 1, 0.01f);
    EXPECT_NEAR(hit.contacts[0].point.y, 2, 0.06f);    // between the surfaces, after the step
    EXPECT_NEAR(hit.contacts[0].normal.y, -1, 1e-3f);  // from the wall towards the ball
    EXPECT_NEAR(hit.relativeVelocity.y, -6, 0.1f);     // the wall is still, the ball comes up
    EXPECT_EQ(listener->exited, 1);                    // it bounced off
    EXPECT_TRUE(journal.empty());                      // no trigger calls for solid contacts
}

std::vector<Vector3> BouncingBallsRun() {
    PhysicsHarness h;
    h.physics.SetGravity({0, -9.81f});
    const std::vector<Vector2> walls = {{-4, -7}, {4, -7}, {4, 7}, {-4, 7}, {-4, -7}};
    GameObject* box = h.world.CreateObject("box");
    box->AddComponent<EdgeCollider2D>()->SetPoints(walls);
    std::vector<Rigidbody2D*> balls;
    for (int i = 0; i < 5; ++i) {
        Rigidbody2D* rb =
            h.Ball("b", {-2.0f + i, static_cast<float>(i)}, 0.4f, {3.0f - i, 2.0f * i}, false);
        rb->gameObject().GetComponent<Collider2D>()->SetSharedMaterial({0.2f, 0.8f});
        balls.push_back(rb);
    }
    h.Frame(120);
    std::vector<Vector3> out;
    for (Rigidbody2D* rb : balls)
        out.push_back(rb->transform().Position());
    return out;
}

TEST(PhysicsWorldDeterminismTest, SameInputsGiveTheSameResult) {
    auto a = BouncingBallsRun();
    auto b = BouncingBallsRun();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].y, b[i].y);
        EXPECT_GT(a[i].y, -7.0f);  // all stayed in the box
    }
}

}  // namespace
}  // namespace engine
