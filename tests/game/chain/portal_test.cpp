/*
 * Checks Portal first by direct calls to Pass and then in simulated flight. In flight, a ball with
 * a Connector that enters the portal's trigger is moved to the exit and goes on with its velocity,
 * or with the same speed in a set direction. Two limits, on passes and on flight time, end a shot
 * that would otherwise go on, and the last test watches the static OnBallMissed signal for exactly
 * one miss.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/chain/portal.h"
#include "game/shooting/connector.h"

#include "tests/game/shooting/shooting_fixture.h"

namespace game {
namespace {

TEST(PortalTest, SendsABallOutAtItsCouple) {
    engine::World world;
    auto* portal = world.CreateObject("Portal")->AddComponent<Portal>();
    engine::GameObject* exit = world.CreateObject("Exit");
    exit->transform().localPosition = {3, -2, 0};

    // Pass takes both by reference and rewrites them when it returns true; on false the position
    // stays as it was.
    engine::Vector2 position{1, 1};
    engine::Vector2 velocity{3, 4};
    EXPECT_FALSE(portal->Pass(position, velocity)) << "no couple portal yet";
    EXPECT_EQ(position, engine::Vector2(1, 1));

    portal->SetExit(&exit->transform());
    EXPECT_TRUE(portal->Pass(position, velocity));
    EXPECT_EQ(position, engine::Vector2(3, -2));
    EXPECT_EQ(velocity, engine::Vector2(3, 4)) << "the velocity is kept unless overridden";

    portal->overrideDirection = true;
    portal->direction = {0, 1, 0};
    EXPECT_TRUE(portal->Pass(position, velocity));
    // The speed of (3, 4) is 5, so the direction (0, 1) gives (0, 5).
    EXPECT_EQ(velocity, engine::Vector2(0, 5)) << "same speed, new direction";

    world.Destroy(exit);
    world.Step(1.0f / 60);
    // Moved away from the exit's old place, so a wrong teleport to (3, -2) would show.
    position = {0, 0};
    EXPECT_FALSE(portal->Pass(position, velocity)) << "a destroyed exit is no exit";
    EXPECT_EQ(position, engine::Vector2(0, 0));
}

TEST(PortalFlightTest, OnlyFiredBallsEnteringTheTriggerComeOutAtTheExit) {
    struct Case {
        const char* what;
        bool connector;
        bool override;
    };
    for (Case c : {Case{"fired ball", true, false}, Case{"fired ball, set direction", true, true},
                   Case{"other body", false, false}}) {
        SCOPED_TRACE(c.what);
        testing::ShootingHarness t;
        t.Build();
        engine::GameObject* exit = t.world.CreateObject("Exit");
        exit->transform().localPosition = {3, 4, 0};
        engine::GameObject* o = t.world.CreateObject("Portal");
        // The ring sits 2 units straight above the ball's start, and at speed 6 the ball covers 2
        // units in 20 frames, enough to touch a ring of radius 0.4.
        o->transform().localPosition = {0, -2, 0};
        auto* ring = o->AddComponent<engine::CircleCollider2D>();
        ring->SetRadius(0.4f);
        ring->SetIsTrigger(true);
        auto* portal = o->AddComponent<Portal>();
        portal->SetExit(&exit->transform());
        portal->overrideDirection = c.override;
        portal->direction = {-1, 0, 0};

        Ball* ball = t.NewBall(2);
        ball->transform().SetPosition({0, -4, 0});
        // The Connector is what marks a ball as fired. The third case is the same body without it,
        // so the trigger must let it through.
        if (c.connector) ball->gameObject().AddComponent<Connector>();
        auto* body = ball->gameObject().AddComponent<engine::Rigidbody2D>();
        // Without gravity the path stays straight and the speed stays 6, so the velocities below
        // can be compared exactly.
        body->SetGravityScale(0);
        body->SetVelocity({0, 6});
        t.Frames(20);  // long enough to reach the ring, not to leave the field
        engine::Vector2 at = body->position();
        if (c.connector) {
            engine::Vector2 v = c.override ? engine::Vector2{-6, 0} : engine::Vector2{0, 6};
            EXPECT_NEAR(body->velocity().x, v.x, 1e-3f);
            EXPECT_NEAR(body->velocity().y, v.y, 1e-3f);
            EXPECT_LT(engine::Vector2::Distance(at, {3, 4}), 2.0f) << "came out at the exit";
        } else {
            EXPECT_NEAR(at.x, 0, 1e-3f) << "went straight on";
            EXPECT_LT(at.y, 0);
        }
    }
}

// A portal whose exit sits below its ring on the ball's way: the shot would loop for ever.
// A flight that passes portals more than a few times, or that flies too long, is a miss.
TEST(PortalFlightTest, AShotThatLoopsOrFliesTooLongIsAMiss) {
    struct Case {
        const char* what;
        bool portal;
        engine::Vector2 velocity;
        int frames;  // enough to end the flight; the loop alone would never end it
    };
    // The exit lies 2 units below the ring, so each pass sends the ball up again within 20 frames,
    // and 120 frames allow for several. The drifting ball covers 0.2 * 5 = 1 unit in 300 frames
    // and stays in the field, so time alone has to end it.
    const Case cases[] = {
        {"looping through a portal", true, {0, 6}, 120},
        {"drifting in the field", false, {0, 0.2f}, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::ShootingHarness t;
        t.Build();
        if (c.portal) {
            engine::GameObject* exit = t.world.CreateObject("Exit");
            exit->transform().localPosition = {0, -4, 0};
            engine::GameObject* o = t.world.CreateObject("Portal");
            o->transform().localPosition = {0, -2, 0};
            auto* ring = o->AddComponent<engine::CircleCollider2D>();
            ring->SetRadius(0.4f);
            ring->SetIsTrigger(true);
            o->AddComponent<Portal>()->SetExit(&exit->transform());
        }
        t.Frames(2);
        int missed = 0;
        // Connected before the ball exists, so a miss at any point of its flight is counted.
        engine::Connection listen =
            PlayerControlAndShooting::OnBallMissed.Connect([&missed] { ++missed; });
        Ball* ball = t.NewBall(2);
        ball->transform().SetPosition({0, -4, 0});
        ball->gameObject().AddComponent<Connector>();
        auto* body = ball->gameObject().AddComponent<engine::Rigidbody2D>();
        body->SetGravityScale(0);
        body->SetVelocity(c.velocity);
        // The weak reference turns null once the ball is destroyed. The raw ball pointer must not
        // be used after the loop starts.
        engine::WeakRef<Ball> shot(ball);
        int frames = 0;
        while (shot.Get() && frames < c.frames) {
            t.Frames(1);
            ++frames;
        }
        EXPECT_EQ(shot.Get(), nullptr) << "the shot is gone";
        EXPECT_EQ(missed, 1) << "as a miss";
        if (c.portal) {
            EXPECT_LT(frames, static_cast<int>(Connector::kMaxFlightSeconds * 60))
                << "after a few passes, before the flight's time runs out";
        } else {
            // The drifting shot must last the full flight time; ending sooner would mean something
            // else removed it.
            EXPECT_GE(frames, static_cast<int>(Connector::kMaxFlightSeconds * 60));
        }
    }
}

}  // namespace
}  // namespace game
