/*
 * Fires a ball at a chain that runs partly through an underground zone. Inside the zone the ball
 * must not join the chain, and the zone must log one entry and one exit. The harness supplies
 * chain and shooter, a log capture collects the messages, and the connector is asked in every
 * frame whether it is in the zone.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/composite_collider_2d.h"
#include "engine/physics/layers.h"
#include "game/chain/underground.h"
#include "game/shooting/connector.h"

#include "tests/game/shooting/shooting_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

TEST(UndergroundTest, AFiredBallPassesUnderTheChainInsideTheZoneAndIsLoggedInAndOut) {
    testing::ShootingHarness t;
    t.Build();
    t.Frames(2);
    t.Lay({16, 4, 32}, 0.5625f);  // the 4 at x = 0
    engine::GameObject* o = t.world.CreateObject("Underground");
    auto* box = o->AddComponent<engine::CompositeCollider2D>();
    box->AddBox({0, 2}, {3, 2});  // covers the chain around x = 0
    box->SetIsTrigger(true);
    auto* zone = o->AddComponent<Underground>();
    support::LogCapture log;
    t.Frames(1);
    // The test sets neither of these: the component puts its object on the Target layer and finds
    // the collider beside it.
    EXPECT_EQ(o->layer, engine::Layers::Target);
    EXPECT_EQ(zone->composite.Get(), box);

    Ball* fired = t.Loaded();
    std::string id = std::to_string(fired->gameObject().GetInstanceID());
    auto* connector = fired->gameObject().GetComponent<Connector>();
    t.ShootAt({0, 0});
    // Collected frame by frame, since the ball has left the zone again by the end of the flight.
    bool wasInside = false;
    for (int i = 0; i < 40; ++i) {
        t.Frames(1);
        wasInside = wasInside || connector->InInactiveZone();
    }
    std::vector<std::string> lines;
    // Other code may log during the shot too, so only lines that begin with the zone's prefix are
    // compared.
    for (const std::string& line : log.Lines())
        if (line.rfind("Ball With Connector", 0) == 0) lines.push_back(line);
    EXPECT_TRUE(wasInside);
    EXPECT_EQ(t.chain->Objects.size(), 3u) << "it passed under the chain";
    EXPECT_EQ(lines, (std::vector<std::string>{"Ball With Connector " + id + " Enter Collider",
                                               "Ball With Connector " + id + " Exit Collider"}));
}

}  // namespace
}  // namespace game
