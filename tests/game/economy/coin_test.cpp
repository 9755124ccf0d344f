/*
 * Drives one coin through its spin and its collection in a stepped world. The holder's horizontal
 * scale is sampled on the way, then two touches are sent by hand, and the coin object has to be
 * gone shortly after.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/circle_collider_2d.h"
#include "game/economy/coin.h"

#include "tests/game/economy/economy_fixture.h"

namespace game {
namespace {

using CoinTest = EconomyFixture;

TEST_F(CoinTest, ACoinSpinsAndIsCollectedOnItsFirstTouchOnly) {
    engine::GameObject* holder = world->CreateObject("Coin Holder");
    engine::GameObject* object = world->CreateObject("Coin", &holder->transform());
    Coin* coin = object->AddComponent<Coin>();
    auto* touch = world->CreateObject("Ball")->AddComponent<engine::CircleCollider2D>();
    int collected = 0;
    coin->OnCollected = [&] { ++collected; };
    Run();
    Seconds(0.5f);  // a quarter turn: edge on
    EXPECT_NEAR(holder->transform().localScale.x, 0, 0.1f);
    // One second in, the half turn is complete and the mirrored scale reads -1.
    Seconds(0.5f);
    EXPECT_NEAR(holder->transform().localScale.x, -1, 0.1f);

    // The weak reference turns false on destruction, so the check never reads a dead pointer.
    engine::WeakRef<engine::GameObject> alive(object);
    coin->OnTriggerEnter2D(*touch);
    coin->OnTriggerEnter2D(*touch);
    EXPECT_EQ(collected, 1);
    Seconds(0.2f);
    EXPECT_FALSE(alive) << "shrunk away and destroyed";
    Seconds(0.5f);  // the spin went with it
}

}  // namespace
}  // namespace game
