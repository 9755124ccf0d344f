#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/physics_world.h"

#include "tests/engine/physics/physics_fixture.h"

namespace engine {
namespace {

using testing_physics::PhysicsFixture;
using testing_physics::PhysicsHarness;
using Lines = std::vector<std::string>;

/// A trigger without a body swept across a still dynamic ball by its transform, or the ball
/// swept the other way past a still trigger: the same relative motion. Moved triggers are
/// kept out of Box2D's broadphase, still balls are not, so the two journals compare our
/// overlap bookkeeping with Box2D's own.
Lines Sweep(bool moveTrigger, bool edge, Vector2 step) {
    PhysicsHarness h;
    GameObject* zone = nullptr;
    if (!edge) {
        zone = h.Circle("zone", {-3, 0}, 0.5f, true);
    } else {
        zone = h.world.CreateObject("wall");
        zone->transform().localPosition = {-3, 0, 0};
        auto* e = zone->AddComponent<EdgeCollider2D>();
        e->SetPoints({{0, -1}, {0, 1}});
        e->SetIsTrigger(true);
        zone->AddComponent<testing_physics::TriggerJournal>()->journal = &h.journal;
    }
    Rigidbody2D* ball = h.Ball("ball", {0, 0.125f}, 0.25f, {});
    Lines out;
    for (int frame = 1; frame <= 30; ++frame) {
        if (moveTrigger) {
            Vector3 p = zone->transform().localPosition;
            zone->transform().localPosition = {p.x + step.x, p.y + step.y, 0};
        } else {
            Vector3 p = ball->transform().localPosition;
            ball->transform().localPosition = {p.x - step.x, p.y - step.y, 0};
        }
        h.Frame();
        for (const std::string& line : h.Take())
            out.push_back(std::to_string(frame) + " " + line);
        if (frame == 12 && moveTrigger) {
            // Touching now, and it reports it from both sides with a point.
            auto* zc = zone->GetComponent<Collider2D>();
            auto* bc = ball->gameObject().GetComponent<Collider2D>();
            std::vector<ContactPoint2D> contacts;
            out.push_back("touching " + std::to_string(zc->IsTouching(*bc)) + " " +
                          std::to_string(zc->GetContacts(contacts)) + " " +
                          std::to_string(bc->GetContacts(contacts)));
        }
    }
    return out;
}

TEST(MovingTriggerTest, EntersAndExitsInTheSameStepsAsBox2dWould) {
    struct Case {
        const char* name;
        bool edge;
        Vector2 step;
    };
    for (const Case& c :
         {Case{"circle", false, {0.25f, 0}}, Case{"diagonal", false, {0.25f, 0.03125f}},
          Case{"edge", true, {0.25f, 0}}}) {
        SCOPED_TRACE(c.name);
        Lines moved = Sweep(true, c.edge, c.step);
        Lines still = Sweep(false, c.edge, c.step);
        ASSERT_FALSE(still.empty());
        // Drop the contact probe the moving run adds, then the journals must agree.
        Lines probe;
        std::erase_if(moved, [&](const std::string& l) {
            if (l.rfind("touching", 0) != 0) return false;
            probe.push_back(l);
            return true;
        });
        EXPECT_EQ(moved, still);
        bool touchingAt12 = false;
        for (const std::string& l : still) {
            int frame = std::stoi(l);
            if (l.find(":enter:") != std::string::npos && frame <= 12) touchingAt12 = true;
            if (l.find(":exit:") != std::string::npos && frame <= 12) touchingAt12 = false;
        }
        ASSERT_EQ(probe.size(), 1u);
        EXPECT_EQ(probe[0], touchingAt12 ? "touching 1 1 1" : "touching 0 0 0");
    }
}

struct MovingTriggerFixture : PhysicsFixture {};

TEST_F(MovingTriggerFixture, QueriesFindAMovedTriggerWhereItIsNow) {
    GameObject* zone = Circle("zone", {0, 0}, 0.5f, true);
    auto* zc = zone->GetComponent<Collider2D>();
    for (int i = 1; i <= 3; ++i) {
        zone->transform().localPosition = {2.0f * static_cast<float>(i), 0, 0};
        Frame();
    }
    // Now at (6, 0); nothing left at the places it passed.
    EXPECT_EQ(physics.OverlapPoint({6, 0.25f}), zc);
    EXPECT_EQ(physics.OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(physics.OverlapCircle({6.75f, 0}, 0.5f), zc);
    EXPECT_TRUE(physics.OverlapCircleAll({2, 0}, 0.5f).empty());
    RaycastHit2D ray = physics.Raycast({0, 0}, {1, 0}, 20);
    EXPECT_EQ(ray.collider, zc);
    EXPECT_NEAR(ray.distance, 5.5f, 1e-4f);
    RaycastHit2D cast = physics.CircleCast({6, 3}, 0.25f, {0, -1}, 10);
    EXPECT_EQ(cast.collider, zc);
    EXPECT_NEAR(cast.distance, 2.25f, 1e-4f);
    EXPECT_EQ(
        physics
            .Raycast({0, 0}, {1, 0}, 20, LayerMask::DefaultRaycastLayers(), QueryTriggers::Ignore)
            .collider,
        nullptr);
}

TEST_F(MovingTriggerFixture, LeavingWhileOverlappingAMovedTriggerSendsExits) {
    GameObject* zone = Circle("zone", {-2, 0}, 0.5f, true);
    Rigidbody2D* ball = Ball("ball", {0, 0}, 0.25f, {});
    zone->transform().localPosition = {-0.25f, 0, 0};
    Frame();
    EXPECT_EQ(Take(), (Lines{"zone:enter:ball", "ball:enter:zone"}));
    // A layer the zone's ignores: the pair ends at the next step.
    physics.IgnoreLayerCollision(Layers::Default, Layers::Default);
    zone->transform().localPosition = {-0.125f, 0, 0};
    Frame();
    EXPECT_EQ(Take(), (Lines{"zone:exit:ball", "ball:exit:zone"}));
    physics.IgnoreLayerCollision(Layers::Default, Layers::Default, false);
    Frame();
    EXPECT_EQ(Take(), (Lines{"zone:enter:ball", "ball:enter:zone"}));
    world.Destroy(&ball->gameObject());
    Frame();
    EXPECT_EQ(Take(), (Lines{"zone:exit:ball"}));  // the ball is on its way out: not told
}

}  // namespace
}  // namespace engine
