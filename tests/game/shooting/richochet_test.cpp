/*
 * Checks a wall first on its own and then in flight. The first test asks the wall directly for its
 * normal, world points and mirrored ray, after one frame has let it start. The second sends a free
 * ball at a wall through the physics steps and reads its velocity afterwards, with a fresh harness
 * per case so that no wall or ball carries over.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/shooting/connector.h"
#include "game/shooting/richochet.h"

#include "tests/game/shooting/shooting_fixture.h"

namespace game {
namespace {

using engine::Vector2;
using testing::ShootingFixture;

struct RichochetTest : ShootingFixture {};

TEST_F(RichochetTest, NormalAndReflectedRayComeFromTheFirstTwoWorldPoints) {
    Build();
    engine::GameObject* o = world.CreateObject("Wall");
    // The shift by x = 1 tells world points from local ones: local (0, 2) must come out as (1, 2).
    o->transform().localPosition = {1, 0, 0};
    o->AddComponent<engine::EdgeCollider2D>()->SetPoints({{0, 0}, {0, 2}, {5, 5}});
    auto* wall = o->AddComponent<Richochet>();
    Frames(1);
    EXPECT_NEAR(wall->normal.x, -1, 1e-6f);
    EXPECT_NEAR(wall->normal.y, 0, 1e-6f);
    ASSERT_EQ(wall->WorldPoints().size(), 3u);
    EXPECT_EQ(wall->WorldPoints()[1], Vector2(1, 2));
    // The direction (3, 4) has length 5; at unit length it is (0.6, 0.8), and the upright wall
    // turns only the sign of x.
    engine::Ray2D out = wall->GetReflectRay({1, 1}, {{0, 0}, {3, 4}});
    EXPECT_EQ(out.origin, Vector2(1, 1));
    EXPECT_NEAR(out.direction.x, -0.6f, 1e-6f);
    EXPECT_NEAR(out.direction.y, 0.8f, 1e-6f);
}

TEST_F(RichochetTest, OnlyAStraightWallReflectsAFiredBall) {
    struct Case {
        const char* what;
        std::vector<Vector2> points;
        float vxAfter;
    };
    const Case cases[] = {
        {"two points", {{2, -8}, {2, 8}}, -6},
        {"three points", {{2, -8}, {2, 0}, {2, 8}}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::ShootingHarness t;
        t.Build();
        engine::GameObject* o = t.world.CreateObject("Wall");
        o->layer = engine::Layers::Target;
        o->AddComponent<engine::EdgeCollider2D>()->SetPoints(c.points);
        o->AddComponent<Richochet>();
        Ball* ball = t.NewBall(2);
        ball->transform().SetPosition({0, 0, 0});
        ball->gameObject().AddComponent<Connector>();
        auto* body = ball->gameObject().AddComponent<engine::Rigidbody2D>();
        body->SetGravityScale(0);
        body->SetVelocity({6, 8});
        // Half a second at 6 units a second is 3 units in x, enough to reach the wall at x = 2.
        t.Frames(30);
        EXPECT_NEAR(body->velocity().x, c.vxAfter, 1e-3f);
        EXPECT_NEAR(body->velocity().y, 8, 1e-3f);
    }
}

}  // namespace
}  // namespace game
