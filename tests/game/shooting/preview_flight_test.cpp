// The aim preview against the real flight: the ghost names the gap the shot joins, and the
// line after a bounce is the line the ball flies.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/layers.h"
#include "game/shooting/richochet.h"
#include "game/shooting/trace_target.h"

#include "tests/game/shooting/shooting_fixture.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;
using testing::ShootingHarness;

float LineDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 u = (b - a).Normalized();
    Vector2 w = p - a;
    return std::abs(w.x * u.y - w.y * u.x);
}

struct Aimed {
    int foreseen = -1;      // the slot the preview names: the hit ball's index, +1 behind
    int joined = -1;        // the slot the shot took
    float ghostGap = 1e9f;  // the ghost from the middle of the gap between joined neighbours
    float offset = 0;       // the flight's largest distance from the preview's last piece
};

/// Aims at `p` with a finger, reads the preview, fires and follows the ball.
Aimed AimAndFire(ShootingHarness& t, Vector2 p) {
    Aimed a;
    t.Press(p);
    t.Move(p + Vector2{0.01f, 0});
    engine::Ray2D ray = t.shooter->AimRay();
    std::vector<Vector3> points = t.trace->DefinePoints(ray);
    Ball* hit = t.trace->LastHitBall();
    if (hit) a.foreseen = t.chain->IndexOf(hit) + (t.trace->LastJoinsBehind() ? 1 : 0);
    Vector2 ghost = t.trace->currentTarget->transform().Position().XY();
    Ball* fired = t.Loaded();
    t.Release(p + Vector2{0.01f, 0});
    bool bounced = points.size() > 2;
    // The rebound: from the turn along the aim mirrored in the wall at x = 2. (The line's
    // last point is the contact on the chain ball, off the centre's line.)
    Vector2 from = points[points.size() - 2].XY();
    Vector2 in = (points[1] - points[0]).XY();
    Vector2 to = from + Vector2{-in.x, in.y};
    for (int i = 0; i < 60 && t.chain->IndexOf(fired) < 0; ++i) {
        Vector2 at = fired->transform().Position().XY();
        auto* body = fired->gameObject().GetComponent<engine::Rigidbody2D>();
        // Once the ball has turned off the wall at x = 2: flying left, along the rebound.
        if (bounced && body && body->velocity().x < 0)
            a.offset = std::max(a.offset, LineDistance(at, from, to));
        t.Frames(1);
    }
    a.joined = t.chain->IndexOf(fired);
    if (a.joined >= 0) {
        int n = static_cast<int>(t.chain->Objects.size());
        // Before the join, the gap lay between the neighbours the fired ball now sits between.
        Ball* front = a.joined > 0 ? t.chain->Objects[a.joined - 1] : nullptr;
        Ball* back = a.joined + 1 < n ? t.chain->Objects[a.joined + 1] : nullptr;
        float step = t.chain->Step;
        float gap = front && back ? (front->CurrentProgress() - step + back->CurrentProgress()) / 2
                    : front       ? front->CurrentProgress() - step - step / 2
                                  : back->CurrentProgress() + step / 2;
        a.ghostGap = Vector2::Distance(ghost, t.path->GetPointAt(gap).XY());
    }
    return a;
}

// Direct aims across the chain 16, 4, 32 and aims off a wall at x = 2 into it.
TEST(PreviewFlightTest, TheGhostNamesTheGapTheShotJoinsAndTheReboundIsTheFlight) {
    struct Case {
        const char* what;
        Vector2 aim;
        bool wall;
    };
    const Case cases[] = {
        {"straight at the 4", {0, 2}, false},
        {"at the 4's left", {-0.15f, 2}, false},
        {"at the 4's right", {0.15f, 2}, false},
        {"at the 32", {-0.55f, 2}, false},
        {"at the 16", {0.5f, 2}, false},
        {"at the head from the right", {0.9f, 1.9f}, false},
        {"off the wall onto the 4", {3.4f, 2}, true},
        {"off the wall onto the 16", {2.9f, 2}, true},
        {"off the wall onto the 32", {3.9f, 2}, true},
        {"off the wall, steep", {3.2f, 3.5f}, true},
    };
    float worst = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShootingHarness t;
        t.Build();
        if (c.wall) {
            engine::GameObject* o = t.world.CreateObject("Wall");
            o->layer = engine::Layers::Target;
            o->AddComponent<engine::EdgeCollider2D>()->SetPoints({{2, -6}, {2, 8}});
            o->AddComponent<Richochet>();
        }
        t.Frames(2);
        t.Lay({16, 4, 32}, 0.5625f);
        t.player->values = {64};
        t.shooter->Spawn();
        t.Frames(1);
        Aimed a = AimAndFire(t, c.aim);
        std::printf("%-28s foreseen %d joined %d ghost off the gap %.3f rebound offset %.4f\n",
                    c.what, a.foreseen, a.joined, a.ghostGap, a.offset);
        EXPECT_GE(a.joined, 0);
        EXPECT_EQ(a.joined, a.foreseen);
        EXPECT_LT(a.ghostGap, 0.02f);
        if (c.wall) worst = std::max(worst, a.offset);
        EXPECT_LT(a.offset, 0.02f);
    }
    std::printf("largest rebound offset, preview against flight: %.4f\n", worst);
}

// The field is taller than one old cast: a ball more than 10 units up still ends the path.
TEST(PreviewFlightTest, ABallBeyondTenUnitsEndsThePathWithTheGhostOnThePath) {
    ShootingHarness t;
    t.Build();
    t.path->transform().localPosition.y = 4;  // the chain at y = 6, 12 units up
    t.Frames(2);
    t.Lay({16, 4, 32}, 0.5625f);
    t.Frames(1);
    std::vector<Vector3> points = t.trace->DefinePoints({{0, -6}, {0, 1}});
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[1].y, 5.75f, 1e-3f) << "the contact with the 4";
    ASSERT_EQ(t.trace->LastHitBall(), t.chain->Objects[1]);
    t.trace->ShowTrace({}, {{0, -6}, {0, 1}});
    Vector2 ghost = t.trace->currentTarget->transform().Position().XY();
    EXPECT_NEAR(ghost.y, 6, 1e-3f);
    EXPECT_NEAR(ghost.x, 0.25f, 1e-3f) << "half a spacing in front of the 4";
}

}  // namespace
}  // namespace game
