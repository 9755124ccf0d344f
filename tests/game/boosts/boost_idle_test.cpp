/*
 * Tests the idle blinking of a ball made of two sprites that cycle through three colours. The
 * tweens run on world time, so the test steps frames and then reads the colours, the colour index
 * and the number of running tweens. Stopping must clear all of these at once.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/boosts/boost_idle.h"

namespace game {
namespace {

struct BoostIdleTest : ::testing::Test {
    engine::World world;
    BoostIdle* idle = nullptr;
    engine::SpriteRenderer* body = nullptr;
    engine::SpriteRenderer* glow = nullptr;

    void SetUp() override {
        auto* ball = world.CreateObject("Ball");
        body =
            world.CreateObject("Body", &ball->transform())->AddComponent<engine::SpriteRenderer>();
        glow =
            world.CreateObject("Glow", &ball->transform())->AddComponent<engine::SpriteRenderer>();
        idle = ball->AddComponent<BoostIdle>();
        idle->ballSpriteRenderers = {body, glow};
        idle->blinkColors = {engine::Color(1, 0, 0), engine::Color(0, 1, 0),
                             engine::Color(0, 0, 1)};
    }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest frame, so 0.4 s is 24 frames even if the product falls
        // just short.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i)
            world.Step(1.0f / 60.0f);
    }
};

TEST_F(BoostIdleTest, BlinksThroughTheColoursForever) {
    // Grey differs from red in every channel, so the check below shows that the tween moved the
    // colour.
    body->color = engine::Color(0.5f, 0.5f, 0.5f);
    idle->Blinking();
    EXPECT_EQ(idle->RunningBlinks(), 2u);
    Seconds(0.4f);
    EXPECT_NEAR(body->color.r, 1, 0.05f) << "at the first colour after 0.4 s";
    EXPECT_NEAR(body->color.g, 0, 0.05f);
    std::vector<int> indices;
    // Samples fall at 0.4, 1.2, 2.0 and 2.8 s, one per colour, and the fourth shows the index
    // wrapping from 2 to 0.
    for (int pass = 0; pass < 4; ++pass) {
        indices.push_back(idle->ColorIndex());
        Seconds(0.8f);
    }
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(idle->RunningBlinks(), 2u) << "one tween per renderer, the finished ones dropped";

    idle->StopBlink();
    EXPECT_EQ(idle->RunningBlinks(), 0u);
    EXPECT_EQ(idle->ColorIndex(), 0);
    EXPECT_EQ(body->color, engine::Color::White());
    // A surviving tween would have tinted the sprite again within this second.
    Seconds(1);
    EXPECT_EQ(glow->color, engine::Color::White()) << "no tween left behind";

    // With three colours the valid indices are 0 to 2, so 5 leaves the index at 0 while 2 is
    // accepted.
    idle->SetColorIndex(5);
    EXPECT_EQ(idle->ColorIndex(), 0);
    idle->SetColorIndex(2);
    EXPECT_EQ(idle->ColorIndex(), 2);
}

}  // namespace
}  // namespace game
