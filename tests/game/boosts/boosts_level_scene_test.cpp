/*
 * Runs a roll-back in the whole level scene and loads the scene again in the middle of it. The
 * play time scale and the BoostCall listeners are static, so they could carry over from one scene
 * to the next; the test reads them on both sides of the load.
 */
#include <gtest/gtest.h>

#include "game/boosts/boosts_adapter.h"
#include "game/boosts/time_scale_manager.h"
#include "game/chain/balls_movement_and_generator.h"

#include "tests/game/level/level_scene_fixture.h"

namespace game {
namespace {

using BoostsLevelSceneTest = LevelSceneFixture;

TEST_F(BoostsLevelSceneTest, TheLevelSceneRunsBoostsAndANewSceneStartsWithoutOne) {
    IntoPlay();
    auto* adapter = Find<BoostsAdapter>();
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(adapter->boosts.size(), 4u) << "one boost per kind of boosts.json";
    BoostsAdapter::BoostCall.Raise(-1);
    ASSERT_TRUE(adapter->someBoostActive);
    Frames(60);
    auto* chain = BallsMovementAndGenerator::instance.Get();
    ASSERT_NE(chain, nullptr);
    EXPECT_LT(chain->AllBallsSpeedCoefficient(), 0) << "rolling back";
    Find<TimeScaleManager>()->Pause();
    Frames(10);
    EXPECT_LT(PlayHolds::PlayTimeScale(), 1);

    // The scene dies mid-boost: the next one starts at normal speed and time.
    const std::size_t listeners = BoostsAdapter::BoostCall.Count();
    // Pointers found before this belong to the old scene, so the chain and the adapter are looked
    // up afresh below.
    world->LoadScene(scenes::kGameScene);
    Frames(2);
    chain = BallsMovementAndGenerator::instance.Get();
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->AllBallsSpeedCoefficient(), 1);
    EXPECT_EQ(PlayHolds::PlayTimeScale(), 1);
    ASSERT_NE(Find<BoostsAdapter>(), nullptr);
    EXPECT_FALSE(Find<BoostsAdapter>()->someBoostActive);
    // A higher count would mean that old listeners stayed on, a lower one that new ones failed to
    // subscribe.
    EXPECT_EQ(BoostsAdapter::BoostCall.Count(), listeners)
        << "only the new scene's adapter and sound listen";
    EXPECT_GT(BoostsAdapter::DurationOf(-2), 0) << "the new adapter answers durations";
}

}  // namespace
}  // namespace game
