/*
 * Times the ease-in, hold and ease-out of a boost against the chain's speed. A boost is launched
 * with a callback that counts its ends, then the world is stepped and the speed sampled. A full
 * run reports its end once, a destroyed boost reports none, and the speed is back at 1 in both
 * cases.
 */
#include <gtest/gtest.h>

#include "game/boosts/rollback.h"
#include "game/boosts/stop.h"
#include "game/chain/union.h"

#include "tests/game/boosts/boost_fixture.h"

namespace game::testing {
namespace {

using SpeedBoostTest = BoostFixture;

TEST_F(SpeedBoostTest, EasesToTheTargetHoldsAndEasesBackOnGameTime) {
    Stop* stop = MakeSpeedBoost<Stop>(0, 3, 0.5f);
    EXPECT_FLOAT_EQ(stop->GetDuration(), 3) << "the reported duration is the action time";
    int ended = 0;
    stop->Launch([&] { ++ended; });
    // The waits add up to 0.25 s (easing in), 0.6 and 3.4 s (holding), 3.7 s (easing out, which
    // lasts from 3.5 to 4) and 4 s (the end).
    Seconds(0.25f);
    EXPECT_GT(Speed(), 0.0f);
    EXPECT_LT(Speed(), 1.0f) << "easing in";
    Seconds(0.35f);
    EXPECT_FLOAT_EQ(Speed(), 0) << "standing";
    Seconds(2.8f);
    EXPECT_FLOAT_EQ(Speed(), 0) << "still standing at 3.4 s";
    Seconds(0.3f);
    EXPECT_GT(Speed(), 0.0f) << "easing out";
    EXPECT_EQ(ended, 0);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(Speed(), 1) << "full speed after 2 x 0.5 + 3 s";
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(stop->IsRunning());
}

TEST_F(SpeedBoostTest, AHoldOnPlayFreezesTheEffect) {
    Rollback* back = MakeSpeedBoost<Rollback>(-2, 1, 0.5f);
    int ended = 0;
    back->Launch([&] { ++ended; });
    Seconds(0.75f);
    EXPECT_FLOAT_EQ(Speed(), -2);
    PlayHolds::Hold("Pause Window");
    Seconds(5);
    EXPECT_FLOAT_EQ(Speed(), -2) << "game time stands while a window is up";
    EXPECT_EQ(ended, 0);
    PlayHolds::Release("Pause Window");
    // The hold on play came 0.25 s into the 1 s action, so 0.75 s of it and 0.5 s of easing
    // remain: 1.25 s, inside this wait.
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(Speed(), 1);
    EXPECT_EQ(ended, 1);
}

TEST_F(SpeedBoostTest, TheSpeedComesBackWhenTheBoostDiesMidway) {
    // Killed early or with its scene: the chain must not be left stopped or rolling back.
    Stop* stop = MakeSpeedBoost<Stop>(0, 3, 0.5f);
    int ended = 0;
    stop->Launch([&] { ++ended; });
    Seconds(1);
    ASSERT_FLOAT_EQ(Speed(), 0);
    world.Destroy(&stop->gameObject());
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(Speed(), 1);
    EXPECT_EQ(ended, 0) << "an unfinished boost does not report an end";
    // Runs past the 4 s the boost would have taken, so a late change of speed would show.
    Seconds(4);
    EXPECT_FLOAT_EQ(Speed(), 1);
}

TEST_F(SpeedBoostTest, UnionEndsAtOnceAndLeavesTheSpeedAlone) {
    auto* u = world.CreateObject("Union")->AddComponent<Union>();
    int launched = 0;
    u->onLaunch.AddListener([&] { ++launched; });
    EXPECT_EQ(u->GetDuration(), 0);
    int ended = 0;
    u->Launch([&] { ++ended; });
    EXPECT_EQ(ended, 1);
    u->Launch(nullptr);  // no callback: nothing to call
    u->Launch();
    // Three launches, one announcement: the later two do not raise onLaunch again.
    EXPECT_EQ(launched, 1);
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(Speed(), 1);
}

}  // namespace
}  // namespace game::testing
