/*
 * Covers two speed factors: a hold factor that stays put and an accelerate factor that decays from
 * 12 to 1. The static SpeedFactor combines them through a shared instance and gives 1 when there
 * is none. The decay runs on game time, waits while play is stopped, and starts over when OnStart
 * is raised.
 */
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/chain/start_game_accelerator.h"
#include "game/level/game_manager.h"

namespace game {
namespace {

struct StartGameAcceleratorTest : ::testing::Test {
    engine::World world;
    StartGameAccelerator* accelerator =
        world.CreateObject("Accelerator")->AddComponent<StartGameAccelerator>();

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(1.0f / 60);
    }
};

TEST_F(StartGameAcceleratorTest, WakesAsInstanceWithStartFactors) {
    EXPECT_EQ(StartGameAccelerator::instance.Get(), accelerator);
    EXPECT_EQ(accelerator->AccelerateSpeed(), 12);
    EXPECT_EQ(accelerator->HoldSpeed(), 0.5f);
    // The two factors are multiplied: 12 * 0.5 = 6.
    EXPECT_EQ(StartGameAccelerator::SpeedFactor(), 6);
}

TEST_F(StartGameAcceleratorTest, WritesAreClamped) {
    struct Case {
        float written;
        float hold;
        float accelerate;
    };
    // Hold has a floor of 0.2 and accelerate a floor of 1, so 0.3 is kept by the first and raised
    // by the second. NaN compares false with everything, yet it must end on the floor too.
    const Case cases[] = {
        {5, 2, 5},          {0, 0.2f, 1},    {-3, 0.2f, 1},
        {1.3f, 1.3f, 1.3f}, {0.3f, 0.3f, 1}, {std::numeric_limits<float>::quiet_NaN(), 0.2f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        accelerator->SetHoldSpeed(c.written);
        accelerator->SetAccelerateSpeed(c.written);
        EXPECT_EQ(accelerator->HoldSpeed(), c.hold);
        EXPECT_EQ(accelerator->AccelerateSpeed(), c.accelerate);
    }
}

TEST_F(StartGameAcceleratorTest, BurstFallsFrom12To1In275Seconds) {
    Frames(60);
    // The factor falls by 4 a second, so one second takes it from 12 to 8, and the whole way down
    // to 1 takes 11 / 4 = 2.75 s, or 165 frames.
    EXPECT_NEAR(accelerator->AccelerateSpeed(), 8, 1e-4f);
    Frames(104);  // 164 frames: one frame short of 2.75 s
    // After 164 frames it is 12 - 4 * 164 / 60, about 1.067.
    EXPECT_GT(accelerator->AccelerateSpeed(), 1.05f);
    Frames(1);
    EXPECT_NEAR(accelerator->AccelerateSpeed(), 1, 1e-4f);
    Frames(60);
    EXPECT_EQ(accelerator->AccelerateSpeed(), 1);
    EXPECT_EQ(accelerator->HoldSpeed(), 0.5f) << "the hold factor does not decay";
}

TEST_F(StartGameAcceleratorTest, BurstWaitsWhileGameTimeIsFrozen) {
    engine::Time::SetTimeScale(0);
    Frames(120);
    EXPECT_EQ(accelerator->AccelerateSpeed(), 12);
    engine::Time::SetTimeScale(1);
    Frames(30);
    EXPECT_NEAR(accelerator->AccelerateSpeed(), 10, 1e-4f);
}

TEST(StartGameAcceleratorNoScene, SpeedFactorIsOneWithoutAccelerator) {
    {
        // The inner scope destroys the world and the accelerator with it; the static instance must
        // then read as empty. The fixture is not used because it would create an accelerator of
        // its own.
        engine::World world;
        world.CreateObject("Accelerator")->AddComponent<StartGameAccelerator>();
    }
    EXPECT_FALSE(StartGameAccelerator::instance);
    EXPECT_EQ(StartGameAccelerator::SpeedFactor(), 1);
}

// The start screen holds play: a player who taps Play still sees the whole burst.
TEST_F(StartGameAcceleratorTest, TheBurstWaitsForPlayAndStartsWhenPlayStarts) {
    GameManager::IsGameStopped = true;
    Frames(120);
    EXPECT_EQ(accelerator->AccelerateSpeed(), 12) << "no decay while play is held";
    GameManager::IsGameStopped = false;
    Frames(60);
    EXPECT_NEAR(accelerator->AccelerateSpeed(), 8, 1e-4f);
    GameManager::OnStart.Raise();  // play starts (after the start screen, or a restart)
    // The reset happens inside Raise, with no frame in between.
    EXPECT_EQ(accelerator->AccelerateSpeed(), 12);
    Frames(60);
    EXPECT_NEAR(accelerator->AccelerateSpeed(), 8, 1e-4f);
}

}  // namespace
}  // namespace game
