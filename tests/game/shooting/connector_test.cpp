/*
 * Tests how a shot ball joins the chain: which contacts count, on which side of the touched ball
 * it is inserted, and what is cleaned up afterwards. One test fires a real shot through the
 * physics; the others place a ball by hand and call the trigger handler directly, so the contact
 * is exact. Index 0 is the head of the chain, so joining in front of a ball takes its index and
 * joining behind it takes the next one.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/layers.h"
#include "game/shooting/connector.h"

#include "tests/game/shooting/shooting_fixture.h"

namespace game {
namespace {

using testing::ShootingHarness;

// Kept apart from the GoogleTest fixture so that table-driven tests can build a fresh world for
// each case.
struct ConnectorHarness : ShootingHarness {
    // A still chain 16, 4, 32 (head first) around x = 0, y = 2.
    void LayChain() {
        Build();
        Frames(2);
        Lay({16, 4, 32}, 0.5625f);  // the 4 at progress 0.5, x = 0
        Frames(1);
    }
    Ball* Four() const { return chain->Objects[1]; }

    // A fired-like ball at `at` with a started connector.
    Connector* Shot(engine::Vector2 at, std::int32_t value = 8) {
        // The default 8 equals none of 16, 4 and 32, so a join with it starts no merge that would
        // disturb the index checks.
        Ball* b = NewBall(value);
        b->transform().SetPosition({at.x, at.y, 0});
        b->gameObject().layer = engine::Layers::Target;
        auto* c = b->gameObject().AddComponent<Connector>();
        // One frame lets the connector start before a test calls its handler.
        Frames(1);
        return c;
    }
    engine::Collider2D& ColliderOf(Ball* b) const {
        return *b->gameObject().GetComponent<engine::Collider2D>();
    }
};

struct ConnectorTest : ::testing::Test, ConnectorHarness {};

TEST_F(ConnectorTest, AFiredBallJoinsNextToTheBallItTouchesAndAMergeStarts) {
    LayChain();
    player->values = {4};
    shooter->Spawn();
    Frames(1);
    Ball* fired = Loaded();
    Ball* hit = Four();
    ShootAt({0, 0});  // straight up into the 4
    // IndexOf is negative while the ball is not in the chain, so this waits up to 60 frames for
    // the join.
    for (int i = 0; i < 60 && chain->IndexOf(fired) < 0; ++i)
        Frames(1);
    ASSERT_EQ(chain->Objects.size(), 4u);
    // From below, d points at the launcher side: d . s > 0, so in front of the 4.
    EXPECT_EQ(chain->IndexOf(fired), 1);
    EXPECT_EQ(chain->IndexOf(hit), 2);
    EXPECT_TRUE(fired->inMerge);
    EXPECT_TRUE(hit->inMerge);
    auto* connector = fired->gameObject().GetComponent<Connector>();
    EXPECT_TRUE(connector->isConnected);
    EXPECT_FALSE(connector->enabled());
    EXPECT_FLOAT_EQ(fired->gameObject().GetComponent<engine::CircleCollider2D>()->radius(), 0.25f)
        << "the flight radius is given back";
    EXPECT_EQ(fired->gameObject().GetComponent<engine::Rigidbody2D>(), nullptr)
        << "no free flight on the path";
    // The merge removes one of the two balls. A weak reference taken beforehand tells which one is
    // left without risking a dangling pointer.
    engine::WeakRef<Ball> target(hit);
    Frames(20);
    EXPECT_EQ(target.Get(), chain->Objects[1]) << "the rear ball of the pair takes the sum";
    // The chain went from 16, 4, 4, 32 to 16, 8, 32. The 8 matches neither neighbour, so merging
    // ends there.
    EXPECT_EQ(Values(), (std::vector<std::int32_t>{16, 8, 32}));
}

TEST(ConnectorSideTest, TheSideFollowsTheContactDirectionAgainstThePathOrTheLauncher) {
    struct Case {
        const char* what;
        engine::Vector2 pathDirection;  // the chain ball's Direction
        engine::Vector2 offset;         // shot ball centre from the chain ball's
        bool behind;                    // inserted behind (towards the tail)
    };
    // Take d as the offset's direction scaled to the ball radius 0.25. For the diagonal path the
    // offset (0.4, 0.3) gives d = (0.2, 0.15) and b = 4 * 0.2 + 4 * 0.15 = 1.4, so the path normal
    // decides. That normal points along (1, -1), and 0.2 - 0.15 is above zero: in front. The
    // launcher lies along (0, -1), which would give -0.15: behind.
    const Case cases[] = {
        // b = |D . d| below angleCoeff: s points at the launcher (below).
        {"short direction, from below", {0.16f, 0}, {0.1f, -0.4f}, false},
        {"short direction, from above", {0.16f, 0}, {0.1f, 0.4f}, true},
        // b between angleCoeff and 1 - angleCoeff: the launcher rule too.
        {"middle band", {3, 0}, {0.2f, 0.3f}, true},
        // b at or above 1 - angleCoeff: the path normal towards -y.
        {"long direction, from below right", {4, 0}, {0.2f, -0.1f}, false},
        {"long direction, from above right", {4, 0}, {0.2f, 0.1f}, true},
        {"long direction leftwards, from above", {-4, 0}, {-0.2f, 0.1f}, true},
        // Where the two rules disagree: the launcher would put it behind.
        {"diagonal path", {4, 4}, {0.4f, 0.3f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectorHarness t;
        t.LayChain();
        Ball* four = t.Four();
        engine::Vector2 centre = four->transform().Position().XY();
        Connector* connector = t.Shot(centre + c.offset);
        // Set after Shot has run its frame and right before the handler is called, so no frame
        // comes between to replace the direction under test.
        four->Direction = c.pathDirection;
        connector->OnTriggerEnter2D(t.ColliderOf(four));
        Ball* shot = connector->ball.Get();
        ASSERT_GE(t.chain->IndexOf(shot), 0);
        EXPECT_EQ(t.chain->IndexOf(shot), c.behind ? 2 : 1);
    }
}

// Each setUp spoils one condition and returns the collider to report.
TEST(ConnectorIgnoreTest, ContactsThatMissAConditionAreIgnored) {
    struct Case {
        const char* what;
        std::function<engine::Collider2D*(ConnectorHarness&, Connector&)> setUp;
    };
    const Case cases[] = {
        {"merging ball",
         [](ConnectorHarness& t, Connector&) {
             t.Four()->inMerge = true;
             return &t.ColliderOf(t.Four());
         }},
        {"ball not in the chain",
         [](ConnectorHarness& t, Connector&) {
             Ball* loose = t.NewBall(4);
             // Lies exactly where the 4 is, so its position cannot be why it is ignored; it is
             // just missing from the chain.
             loose->transform().SetPosition({0, 2, 0});
             return &t.ColliderOf(loose);
         }},
        {"already connected",
         [](ConnectorHarness& t, Connector& c) {
             c.isConnected = true;
             return &t.ColliderOf(t.Four());
         }},
        {"inside an underground zone",
         [](ConnectorHarness& t, Connector& c) {
             c.SetInInactiveZone(true);
             return &t.ColliderOf(t.Four());
         }},
        {"chain ball not on Target",
         [](ConnectorHarness& t, Connector&) {
             t.Four()->gameObject().layer = engine::Layers::Default;
             return &t.ColliderOf(t.Four());
         }},
        {"no ball on the other object",
         [](ConnectorHarness& t, Connector&) {
             engine::GameObject* o = t.world.CreateObject("Post");
             // On the layer that chain balls use, so the missing Ball is what rules it out.
             o->layer = engine::Layers::Target;
             return static_cast<engine::Collider2D*>(o->AddComponent<engine::CircleCollider2D>());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectorHarness t;
        t.LayChain();
        Connector* connector = t.Shot({0, 1.6f});
        engine::Collider2D* other = c.setUp(t, *connector);
        connector->OnTriggerEnter2D(*other);
        // An ignored contact must leave no trace: the chain keeps its three balls, and the
        // connector stays enabled with its flight radius, ready for a later valid touch.
        EXPECT_EQ(t.chain->Objects.size(), 3u);
        EXPECT_TRUE(connector->enabled());
        EXPECT_FLOAT_EQ(connector->collider->radius(), Connector::kFlightRadius);
    }
}

TEST_F(ConnectorTest, TwoTouchesInOneStepJoinTheBallTheFlightReachedFirst) {
    LayChain();
    // Flying up, overlapping the 4 (reached first) and the 16 ahead of it.
    Connector* connector = Shot({0.15f, 1.75f}, 4);
    // The velocity gives the flight a direction. Flying straight up at x = 0.15, the shot passes
    // 0.15 beside the centre of the 4 and 0.35 beside that of the 16 at x = 0.5, so it comes
    // within reach of the 4 lower down and therefore earlier.
    auto* body = connector->gameObject().AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0);
    body->SetVelocity({0, 20});
    Ball* sixteen = chain->Objects[0];
    connector->OnTriggerEnter2D(ColliderOf(sixteen));  // the 16's touch is reported first
    Ball* shot = connector->ball.Get();
    // Joining by the reported touch, from below the 16, would have put the shot in front of it at
    // index 0.
    EXPECT_EQ(chain->IndexOf(shot), 1) << "in front of the 4, behind the 16";
    EXPECT_EQ(chain->IndexOf(sixteen), 0);
}

TEST_F(ConnectorTest, ASecondContactAfterJoiningDoesNothing) {
    LayChain();
    Connector* connector = Shot({0, 1.6f});
    connector->OnTriggerEnter2D(ColliderOf(Four()));
    ASSERT_EQ(chain->Objects.size(), 4u);
    // Called with no frame in between, as when physics reports two contacts in the same step.
    connector->OnTriggerEnter2D(ColliderOf(chain->Objects[0]));
    EXPECT_EQ(chain->Objects.size(), 4u);
}

}  // namespace
}  // namespace game
