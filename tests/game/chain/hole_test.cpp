/*
 * Checks how a Hole looks and moves as the start or the end of a chain. The fixture puts a chain
 * object and a hole made from the template into one world; SetStart hooks the hole to the chain's
 * onBallSpawned signal, and the tests raise that signal by hand and step the world to watch the
 * scale. Other tests destroy the two objects in either order to check that the subscription goes
 * with the hole.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/chain/balls_movement_and_generator.h"
#include "game/chain/hole.h"

namespace game {
namespace {

struct HoleTest : ::testing::Test {
    engine::World world;
    BallsMovementAndGenerator* chain =
        world.CreateObject("Chain")->AddComponent<BallsMovementAndGenerator>();
    Hole* hole = nullptr;

    void SetUp() override {
        // The template must be registered under this name before Instantiate can find it.
        world.RegisterTemplate("Hole", Hole::BuildTemplate);
        hole = world.Instantiate("Hole")->GetComponent<Hole>();
        // Set before the first step, because the hole takes this scale as its resting scale, which
        // the pulse test reads after one frame.
        hole->hole->localScale = {2, 2, 1};
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(1.0f / 60);
    }
    float Scale() const { return hole->hole->localScale.x; }
};

TEST_F(HoleTest, StartHolePulsesAtEverySpawn) {
    hole->SetStart();
    EXPECT_FALSE(hole->IsEndPoint);
    EXPECT_EQ(hole->rimRenderer->color, hole->rimStartColor);
    EXPECT_EQ(hole->pitRenderer->color, hole->pitStartColor);
    EXPECT_EQ(chain->onBallSpawned.Count(), 1u);
    Frames(1);
    EXPECT_EQ(hole->restingScale, engine::Vector3(2, 2, 1));

    chain->onBallSpawned.Raise();
    // A pulse squeezes to 0.8 of the resting scale, 2 * 0.8 = 1.6, in 12 frames of 1/60 s and
    // takes another 12 to return.
    Frames(12);  // 0.2 s: squeezed
    EXPECT_NEAR(Scale(), 1.6f, 1e-3f);
    Frames(12);  // 0.4 s: back
    EXPECT_NEAR(Scale(), 2, 1e-3f);
    Frames(5);
    EXPECT_FLOAT_EQ(Scale(), 2);

    // A spawn in the middle of a pulse starts over and still settles at rest.
    chain->onBallSpawned.Raise();
    // Six frames leave the hole partly squeezed. If the second pulse took that scale as its rest,
    // the hole would settle below 2.
    Frames(6);
    chain->onBallSpawned.Raise();
    Frames(24);
    EXPECT_NEAR(Scale(), 2, 1e-3f);
}

TEST_F(HoleTest, SetStartTwiceSubscribesOnceAndDestroyUnsubscribes) {
    hole->SetStart();
    hole->SetStart();
    EXPECT_EQ(chain->onBallSpawned.Count(), 1u);
    world.Destroy(&hole->gameObject());
    // Destroy takes effect during a step, so the listener count is read after one frame.
    Frames(1);
    EXPECT_EQ(chain->onBallSpawned.Count(), 0u);
    chain->onBallSpawned.Raise();  // nothing left to call
}

TEST_F(HoleTest, ChainOwnerGoneFirstIsHarmless) {
    hole->SetStart();
    world.Destroy(&chain->gameObject());
    Frames(1);
    EXPECT_EQ(BallsMovementAndGenerator::OnBallSpawned(), nullptr);
    // The hole is now torn down while OnBallSpawned gives null, so its cleanup has to cope without
    // a chain.
    world.Destroy(&hole->gameObject());
    Frames(1);
}

TEST_F(HoleTest, EndHoleShowsOnlyTheEndSprite) {
    hole->SetEnd();
    Frames(1);
    EXPECT_TRUE(hole->IsEndPoint);
    EXPECT_EQ(hole->rimRenderer->color, hole->rimEndColor);
    EXPECT_EQ(hole->pitRenderer->color, hole->pitEndColor);
    EXPECT_TRUE(hole->endSprite->activeSelf());
    EXPECT_FALSE(hole->hole->gameObject().activeInHierarchy());
    EXPECT_FALSE(hole->rimRenderer->gameObject().activeSelf());
    EXPECT_FALSE(hole->pitRenderer->gameObject().activeSelf());
    EXPECT_EQ(chain->onBallSpawned.Count(), 0u) << "the end hole does not pulse";
}

TEST(HoleTemplate, StartLookIsAHoleWithADarkerRingAndHiddenEndSprite) {
    engine::World world;
    Hole* hole = Hole::BuildTemplate(world)->GetComponent<Hole>();
    ASSERT_NE(hole->hole, nullptr);
    ASSERT_TRUE(hole->rimRenderer && hole->pitRenderer && hole->endSprite);
    EXPECT_EQ(hole->pitRenderer->sprite.name, "hole");
    EXPECT_EQ(hole->rimRenderer->sprite.name, "ring");
    // The channel sum is enough to compare two colours; alpha is left out.
    auto brightness = [](engine::Color c) { return c.r + c.g + c.b; };
    EXPECT_LT(brightness(hole->rimRenderer->color), brightness(hole->pitRenderer->color));
    EXPECT_FALSE(hole->endSprite->activeSelf());
    // As a child of the scaled transform, the ring shrinks and grows with the pulse.
    EXPECT_TRUE(hole->rimRenderer->gameObject().transform().IsChildOf(hole->hole));
}

}  // namespace
}  // namespace game
