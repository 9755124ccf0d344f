/*
 * Checks collider geometry against positions worked out by hand, then the contacts of a trigger in
 * a stepped world. The geometry queries are expected to follow transform, offset and shape changes
 * without a frame in between, whereas touching and contacts are read after Frame.
 */
#include <gtest/gtest.h>

#include "engine/physics/collider_2d.h"
#include "engine/physics/edge_collider_2d.h"

#include "tests/engine/physics/physics_fixture.h"

namespace engine {
namespace {

using testing_physics::PhysicsFixture;

struct Collider2DTest : PhysicsFixture {};

void ExpectNear(Vector2 a, Vector2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

TEST_F(Collider2DTest, ClosestPointOnCirclesAndEdges) {
    auto* circle = Circle("circle", {1, 1}, 0.5f, true)->GetComponent<CircleCollider2D>();
    ExpectNear(circle->ClosestPoint({3, 1}), {1.5f, 1});
    ExpectNear(circle->ClosestPoint({1.2f, 1.1f}), {1.2f, 1.1f});  // inside: the point itself
    circle->SetOffset({0, 1});
    circle->transform().localScale = {2, 1, 1};  // the radius grows with the larger scale
    // The offset puts the centre at (1, 2) and the scale makes the radius 0.5 * 2 = 1, so the top
    // is at y = 3.
    ExpectNear(circle->ClosestPoint({1, 5}), {1, 3});
    circle->SetRadius(1);  // new geometry, same pose: the kept pieces are remade
    ExpectNear(circle->ClosestPoint({1, 5}), {1, 4});
    EXPECT_TRUE(circle->OverlapPoint({1, 3.5f}));

    GameObject* o = world.CreateObject("edge");
    auto* edge = o->AddComponent<EdgeCollider2D>();
    // One point makes no segment: the call is refused and the edge keeps its two points.
    EXPECT_FALSE(edge->SetPoints({{0, 0}}));
    EXPECT_EQ(edge->pointCount(), 2);
    EXPECT_TRUE(edge->SetPoints({{0, 0}, {2, 0}, {2, 2}}));
    ExpectNear(edge->ClosestPoint({3, 1}), {2, 1});
    ExpectNear(edge->ClosestPoint({1, -1}), {1, 0});
    ExpectNear(edge->ClosestPoint({1, 0.5f}), {1, 0});  // an edge has no inside
    o->transform().localPosition = {10, 0, 0};
    o->transform().localRotation = 90;
    // A quarter turn maps (x, y) to (10 - y, x), so the points become (10, 0), (10, 2) and (8, 2).
    ExpectNear(edge->ClosestPoint({12, 1}), {10, 1});
    Bounds2D box = edge->bounds();
    ExpectNear(box.min, {8, 0});
    ExpectNear(box.max, {10, 2});
}

TEST_F(Collider2DTest, ContactsOfATriggerGivePointAndNormal) {
    GameObject* zone = Circle("zone", {0, 0}, 0.5f, true);
    Rigidbody2D* ball = Ball("ball", {0.6f, 0}, 0.25f, {});
    Frame();
    auto* ballCollider = ball->gameObject().GetComponent<Collider2D>();
    auto* zoneCollider = zone->GetComponent<Collider2D>();
    EXPECT_TRUE(ballCollider->IsTouching(*zoneCollider));
    std::vector<ContactPoint2D> contacts;
    ASSERT_EQ(ballCollider->GetContacts(contacts), 1);
    EXPECT_EQ(contacts[0].collider, zoneCollider);
    EXPECT_NEAR(contacts[0].normal.x, 1, 1e-4f);  // from the zone towards the ball
    // The ball reaches left to 0.6 - 0.25 = 0.35 and the zone right to 0.5, so the point must lie
    // in that overlap.
    EXPECT_GT(contacts[0].point.x, 0.35f);
    EXPECT_LT(contacts[0].point.x, 0.5f);
    ASSERT_EQ(zoneCollider->GetContacts(contacts), 1);
    // The same contact seen from the other collider has the opposite normal.
    EXPECT_NEAR(contacts[0].normal.x, -1, 1e-4f);
    ball->SetPosition({3, 0});
    Frame();
    EXPECT_FALSE(ballCollider->IsTouching(*zoneCollider));
}

}  // namespace
}  // namespace engine
