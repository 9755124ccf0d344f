// The side a fired ball joins, over start offsets (the phase of the physics step) and angles.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/layers.h"
#include "game/shooting/connector.h"

#include "tests/game/shooting/shooting_fixture.h"

namespace game {
namespace {

using engine::Vector2;
using testing::ShootingHarness;

constexpr float kSpeed = 20;  // ShootForce on a unit mass
constexpr int kPhases = 12;   // start offsets across one physics step
constexpr float kChainRadius = 0.25f;

/// Where a straight flight first touches a chain ball: the slot it should take (the ball's
/// index, plus one when behind), from the side rule evaluated at that moment.
int FirstTouchSlot(const ShootingHarness& t, Vector2 start, Vector2 u) {
    float reach = Connector::kFlightRadius + kChainRadius;
    float best = 1e9f;
    int slot = -1;
    for (std::size_t i = 0; i < t.chain->Objects.size(); ++i) {
        Ball* b = t.chain->Objects[i];
        Vector2 c = b->transform().Position().XY();
        Vector2 w = start - c;
        float wu = Vector2::Dot(w, u);
        float disc = wu * wu - (w.SqrMagnitude() - reach * reach);
        if (disc < 0) continue;
        float s = -wu - std::sqrt(disc);
        if (s < 0 || s >= best) continue;
        best = s;
        Vector2 touch = start + u * s;
        Vector2 d = (touch - c).Normalized() * kChainRadius;
        bool behind = Connector::SideIsLeft(d, b->Direction, c);
        slot = static_cast<int>(i) + (behind ? 1 : 0);
    }
    return slot;
}

struct Shot {
    int expected = -1;  // by the first touch
    int joined = -1;    // what the flight did
};

/// A fired 64 flying from `start` along `u` into the still chain 16, 4, 32 around (0, 2).
Shot Fly(Vector2 aimPoint, float angleDegrees, float phase) {
    ShootingHarness t;
    t.Build();
    t.Frames(2);
    t.Lay({16, 4, 32}, 0.5625f);  // the 4 at x = 0
    t.Frames(1);
    float a = angleDegrees * 3.14159265f / 180.0f;
    Vector2 u{std::sin(a), std::cos(a)};
    // Far enough to start clear of the chain; the phase moves the start within one step.
    float back = 3 + phase * kSpeed * ShootingHarness::kFrame;
    Vector2 start = aimPoint - u * back;
    Shot shot;
    shot.expected = FirstTouchSlot(t, start, u);
    Ball* b = t.NewBall(64);
    b->transform().SetPosition({start.x, start.y, 0});
    b->gameObject().layer = engine::Layers::Target;
    b->gameObject().AddComponent<Connector>();
    t.Frames(1);  // the connector starts and takes its flight radius
    b->transform().SetPosition({start.x, start.y, 0});
    auto* body = b->gameObject().AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0);
    body->SetVelocity(u * kSpeed);
    for (int i = 0; i < 40 && t.chain->IndexOf(b) < 0; ++i)
        t.Frames(1);
    shot.joined = t.chain->IndexOf(b);
    return shot;
}

char Letter(int slot) {
    return slot < 0 ? '-' : static_cast<char>('0' + slot);
}

// Rows: aim angle from straight up and where across the 4 the aim line passes; columns: the
// start offset within one physics step. A letter is the joined slot (1: in front of the 4,
// 2: behind it). The shot joins where the first touch says, whatever the phase.
TEST(JoinSideTableTest, AShotJoinsOnTheSideOfItsFirstTouchForEveryPhase) {
    const float angles[] = {-40, -20, 0, 20, 40};
    const float across[] = {-0.3f, -0.15f, 0, 0.15f, 0.3f};
    int agree = 0, total = 0;
    std::string table;
    for (float angle : angles) {
        for (float x : across) {
            std::string expected, joined;
            for (int k = 0; k < kPhases; ++k) {
                Shot s = Fly({x, ShootingHarness::kPathY}, angle,
                             static_cast<float>(k) / static_cast<float>(kPhases));
                expected += Letter(s.expected);
                joined += Letter(s.joined);
                agree += s.expected == s.joined ? 1 : 0;
                ++total;
                EXPECT_EQ(s.joined, s.expected)
                    << "angle " << angle << " across " << x << " phase " << k;
            }
            char row[160];
            std::snprintf(row, sizeof row,
                          "angle %+4.0f across %+5.2f  first touch %s  joined %s\n", angle, x,
                          expected.c_str(), joined.c_str());
            table += row;
        }
    }
    std::printf("%s%d of %d shots joined on the side of their first touch\n", table.c_str(), agree,
                total);
}

// Chain 16, 8, 4 (head first) and a fired 8 from below into the 4: in front of it, so the
// 8s merge into 16 and then the 16s into 32, from every start offset.
TEST(JoinSideTableTest, SixteenEightFourAndAnEightMergeToThirtyTwoFromEveryOffset) {
    std::string joined;
    for (int k = 0; k < kPhases; ++k) {
        ShootingHarness t;
        t.Build();
        t.Frames(2);
        t.Lay({16, 8, 4}, 0.5625f);  // the 4 at x = -0.5
        t.Frames(1);
        Ball* four = t.chain->Objects[2];
        Vector2 c = four->transform().Position().XY();
        float back = 3 + static_cast<float>(k) / kPhases * kSpeed * ShootingHarness::kFrame;
        Vector2 start = c - Vector2{0, back};
        Ball* b = t.NewBall(8);
        b->transform().SetPosition({start.x, start.y, 0});
        b->gameObject().layer = engine::Layers::Target;
        b->gameObject().AddComponent<Connector>();
        t.Frames(1);
        b->transform().SetPosition({start.x, start.y, 0});
        auto* body = b->gameObject().AddComponent<engine::Rigidbody2D>();
        body->SetGravityScale(0);
        body->SetVelocity({0, kSpeed});
        for (int i = 0; i < 40 && t.chain->IndexOf(b) < 0; ++i)
            t.Frames(1);
        joined += Letter(t.chain->IndexOf(b));
        t.Frames(20);
        EXPECT_EQ(t.Values(), (std::vector<std::int32_t>{32, 4})) << "offset " << k;
    }
    std::printf("16-8-4 + 8, joined slot per offset: %s\n", joined.c_str());
}

}  // namespace
}  // namespace game
