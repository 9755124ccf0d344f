/*
 * Checks the static scene queries of Physics2D against a scene whose answers can be worked out by
 * hand. A fixture stacks two circles and an edge along the y axis, and every test fires casts or
 * overlap queries into it. One test walks a table of circle casts and compares distance, point,
 * normal and centroid. Another changes the scene between casts, without stepping the world, to
 * show that queries pick up the change. The last covers rays, circle overlaps and point overlaps.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/physics_2d.h"

#include "tests/engine/physics/physics_fixture.h"

namespace engine {
namespace {

using testing_physics::PhysicsFixture;

/// Up the y axis from the origin: a "Default" circle at y = 3, a "Target" circle at y = 5,
/// a "Target" edge along y = 8.
struct Physics2DTest : PhysicsFixture {
    // The base class builds the world first, then these initialisers run in declaration order, so
    // "near" is created before "far". The order of OverlapCircleAll's results depends on that.
    GameObject* near = Circle("near", {0, 3}, 0.5f, false, Layers::Default);
    GameObject* far = Circle("far", {0, 5}, 1, false, Layers::Target);
    GameObject* wall = world.CreateObject("wall");
    LayerMask target = LayerMask::GetMask({"Target"});

    // The wall spans x from -20 to 20 only. A cast up x = 30 passes it by, which the moved-parent
    // check relies on.
    Physics2DTest() {
        wall->layer = Layers::Target;
        wall->AddComponent<EdgeCollider2D>()->SetPoints({{-20, 8}, {20, 8}});
    }
};

// One cast of a circle of radius 0.3 and its expected result. `hitDistance` is how far the centre
// travels, not the gap to the surface: "far" has its bottom at y = 4, so the centre stops at 3.7.
// `point` lies on the collider, and `normal` points from it towards the cast circle.
struct CastCase {
    const char* name;
    Vector2 origin;
    Vector2 direction;
    float distance;
    LayerMask mask;
    const char* hit;  // null: no hit
    float hitDistance;
    Vector2 point;
    Vector2 normal;
};

TEST_F(Physics2DTest, CircleCastHitsTheNearestColliderInTheMaskWithinTheDistance) {
    const float r = 0.3f;
    // On the way up y = x the centre stops at (7.7, 7.7), having travelled about 10.89. That is
    // why a limit of 10 misses the wall and 20 reaches it. "far" is out of the way: its centre
    // lies about 3.54 from the line, more than the radii's sum of 1.3.
    const float diagonal = 7.7f * std::sqrt(2.0f);  // centre stops 0.3 below the wall
    const Vector2 up{0, 1};
    const Vector2 down{0, -1};
    // The glancing case is a 5-12-13 triangle: 1.2 sideways with radii adding up to 1.3 leaves 0.5
    // vertically, so the centre stops at y = 4.5 and the normal is (12/13, -5/13). When the cast
    // starts overlapped, the expected point is the origin itself if the centre is already inside
    // the collider, as at y = 4.5. From y = 3.8, outside it, the point is on the surface.
    const CastCase cases[] = {
        {"everything: the nearest",
         {0, 0},
         up,
         20,
         LayerMask::Everything(),
         "near",
         2.2f,
         {0, 2.5f},
         down},
        {"mask skips Default", {0, 0}, up, 20, target, "far", 3.7f, {0, 4}, down},
        {"direction length does not matter", {0, 0}, {0, 9}, 20, target, "far", 3.7f, {0, 4}, down},
        {"too short", {0, 0}, up, 3.6f, target, nullptr, 0, {}, {}},
        {"infinite", {0, 0}, up, Physics2D::kInfinity, target, "far", 3.7f, {0, 4}, down},
        {"edge at an angle", {0, 0}, {1, 1}, 20, target, "wall", diagonal, {7.7f, 8}, down},
        {"edge beyond the distance", {0, 0}, {1, 1}, 10, target, nullptr, 0, {}, {}},
        {"edge from above", {1, 10}, down, 20, target, "wall", 1.7f, {1, 8}, up},
        {"glancing the side of a circle",
         {1.2f, 0},
         up,
         20,
         target,
         "far",
         4.5f,
         {12.0f / 13, 5 - 5.0f / 13},
         {12.0f / 13, -5.0f / 13}},
        {"starting overlapped: distance 0", {0, 4.5f}, up, 20, target, "far", 0, {0, 4.5f}, down},
        {"starting just touching", {0, 3.8f}, up, 20, target, "far", 0, {0, 4}, down},
    };
    for (const CastCase& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit2D hit = Physics2D::CircleCast(c.origin, r, c.direction, c.distance, c.mask);
        if (!c.hit) {
            EXPECT_FALSE(hit);
            continue;
        }
        // Must be an ASSERT: the next line dereferences the collider.
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->gameObject().name, c.hit);
        EXPECT_NEAR(hit.distance, c.hitDistance, 0.004f);
        EXPECT_NEAR(hit.point.x, c.point.x, 0.005f);
        EXPECT_NEAR(hit.point.y, c.point.y, 0.005f);
        EXPECT_NEAR(hit.normal.x, c.normal.x, 0.01f);
        EXPECT_NEAR(hit.normal.y, c.normal.y, 0.01f);
        // The centroid is compared with the reported distance, not the table's, so its tolerance
        // can be much tighter. Normalising matters for the directions (0, 9) and (1, 1).
        Vector2 centroid = c.origin + c.direction.Normalized() * hit.distance;
        EXPECT_NEAR(hit.centroid.x, centroid.x, 1e-4f);
        EXPECT_NEAR(hit.centroid.y, centroid.y, 1e-4f);
    }
}

TEST_F(Physics2DTest, TriggersAreSkippedOnRequestAndCastsSeeTransformsMovedThisFrame) {
    near->GetComponent<Collider2D>()->SetIsTrigger(true);
    EXPECT_EQ(Physics2D::CircleCast({0, 0}, 0.3f, {0, 1}, 20).collider->gameObject().name, "near");
    RaycastHit2D solid = Physics2D::CircleCast({0, 0}, 0.3f, {0, 1}, 20, LayerMask::Everything(),
                                               QueryTriggers::Ignore);
    EXPECT_EQ(solid.collider->gameObject().name, "far");
    // Moved by hand, no step since: the cast sees the new place.
    far->transform().localPosition = {0, 10, 0};
    // "far" now has its bottom at y = 9, behind the wall at y = 8, so the wall is met first.
    solid = Physics2D::CircleCast({0, 0}, 0.3f, {0, 1}, 20, target, QueryTriggers::Ignore);
    EXPECT_EQ(solid.collider->gameObject().name, "wall");
    // So does a move of its parent, written straight into the field.
    GameObject* holder = world.CreateObject("holder");
    far->transform().SetParent(&holder->transform());
    holder->transform().localPosition.x = 30;
    EXPECT_EQ(Physics2D::CircleCast({30, 0}, 0.3f, {0, 1}, 20, LayerMask::Everything(),
                                    QueryTriggers::Ignore)
                  .collider->gameObject()
                  .name,
              "far");
    holder->transform().localPosition.x = 0;
    // A layer change counts at once too (the aim trace moves walls off the cast's layer).
    wall->layer = Layers::Default;
    // "far" is back at (0, 10) behind the wall, so only the wall's new layer lets the cast through
    // to it.
    EXPECT_EQ(Physics2D::CircleCast({0, 0}, 0.3f, {0, 1}, 20, target).collider->gameObject().name,
              "far");
}

TEST_F(Physics2DTest, RaycastAndOverlaps) {
    RaycastHit2D ray = Physics2D::Raycast({0, 0}, {0, 1}, 20, target);
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray.collider->gameObject().name, "far");
    // From the origin to the bottom of "far": 5 - 1 = 4.
    EXPECT_NEAR(ray.distance, 4, 1e-4f);
    EXPECT_NEAR(ray.normal.y, -1, 1e-4f);
    RaycastHit2D inside = Physics2D::Raycast({0, 5}, {0, 1}, 20, target);
    EXPECT_EQ(inside.collider->gameObject().name, "far");
    EXPECT_EQ(inside.distance, 0);
    RaycastHit2D wallFromAbove = Physics2D::Raycast({3, 9}, {0, -1}, 20, target);
    EXPECT_EQ(wallFromAbove.collider->gameObject().name, "wall");
    EXPECT_NEAR(wallFromAbove.normal.y, 1, 1e-4f);

    // The bottom of "near" is 0.5 away from (0, 2), so a radius of 0.4 falls short and 0.6 reaches
    // it.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 2}, 0.4f), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 2}, 0.6f)->gameObject().name, "near");
    auto all = Physics2D::OverlapCircleAll({0, 4}, 1.5f);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->gameObject().name, "near");  // creation order
    EXPECT_EQ(all[1]->gameObject().name, "far");
    EXPECT_EQ(Physics2D::OverlapPoint({0, 5.5f})->gameObject().name, "far");
    EXPECT_EQ(Physics2D::OverlapPoint({0, 8}), nullptr);  // edges have no inside
}

}  // namespace
}  // namespace engine
