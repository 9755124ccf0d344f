#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/chain/portal.h"

namespace game {
namespace {

TEST(PortalTest, SendsABallOutAtItsCouple) {
    engine::World world;
    auto* portal = world.CreateObject("Portal")->AddComponent<Portal>();
    engine::GameObject* exit = world.CreateObject("Exit");
    exit->transform().localPosition = {3, -2, 0};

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
    EXPECT_EQ(velocity, engine::Vector2(0, 5)) << "same speed, new direction";

    world.Destroy(exit);
    world.Step(1.0f / 60);
    position = {0, 0};
    EXPECT_FALSE(portal->Pass(position, velocity)) << "a destroyed exit is no exit";
    EXPECT_EQ(position, engine::Vector2(0, 0));
}

}  // namespace
}  // namespace game
