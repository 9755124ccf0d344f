#include <gtest/gtest.h>

#include "engine/physics/composite_collider_2d.h"
#include "engine/physics/physics_2d.h"

#include "tests/engine/physics/physics_fixture.h"

namespace engine {
namespace {

using testing_physics::PhysicsFixture;
using testing_physics::TriggerJournal;
using Lines = std::vector<std::string>;

struct CompositeCollider2DTest : PhysicsFixture {
    /// An underground zone: two overlapping boxes and a circle at the far end.
    CompositeCollider2D* Zone() {
        GameObject* o = world.CreateObject("zone");
        o->layer = Layers::Target;
        auto* c = o->AddComponent<CompositeCollider2D>();
        c->SetIsTrigger(true);
        c->AddBox({0, 0}, {2, 1});
        c->AddBox({1.5f, 0}, {2, 1}, 10);
        c->AddCircle({3, 0}, 0.6f);
        o->AddComponent<TriggerJournal>()->journal = &journal;
        return c;
    }
};

TEST_F(CompositeCollider2DTest, ABodyStartingInsideEntersOnceAndLeavesOnceAcrossPieces) {
    Zone();
    Rigidbody2D* ball = Ball("ball", {-0.5f, 0}, 0.1f, {3, 0});
    Frame();
    EXPECT_EQ(Take(), (Lines{"zone:enter:ball", "ball:enter:zone"}));
    Frame(90);  // through the second box and the circle, out past x = 3.7
    EXPECT_EQ(Take(), (Lines{"zone:exit:ball", "ball:exit:zone"}));
    EXPECT_GT(ball->transform().Position().x, 3.7f);
}

TEST_F(CompositeCollider2DTest, ConcaveOutlinesAreSolidWhereTheyShouldBe) {
    GameObject* o = world.CreateObject("l-shape");
    auto* c = o->AddComponent<CompositeCollider2D>();
    // An L: the notch at the top right is outside.
    c->AddPolygon({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    c->AddPolygon({{5, 5}, {6, 5}, {7, 5}});  // no area: ignored, no Box2D assert
    EXPECT_TRUE(c->OverlapPoint({0.5f, 1.5f}));
    EXPECT_TRUE(c->OverlapPoint({1.5f, 0.5f}));
    EXPECT_FALSE(c->OverlapPoint({1.5f, 1.5f}));
    Vector2 p = c->ClosestPoint({1.6f, 1.5f});
    EXPECT_NEAR(p.x, 1.6f, 1e-4f);
    EXPECT_NEAR(p.y, 1, 1e-4f);
    RaycastHit2D hit = Physics2D::CircleCast({1.5f, 3}, 0.2f, {0, -1}, 5);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 1.8f, 0.004f);  // falls into the notch down to y = 1
    Bounds2D box = c->bounds();
    EXPECT_EQ(box.max.x, 2);
    EXPECT_EQ(box.max.y, 2);
}

}  // namespace
}  // namespace engine
