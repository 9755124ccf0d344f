// The level scene's wiring follows its objects' lives: a listener whose component is gone is
// dropped, never called.
#include <gtest/gtest.h>

#include "game/chain/last_ball_reached_end.h"
#include "game/chain/many_balls.h"
#include "game/level/ads_helper.h"
#include "game/level/chain_end_handler.h"

#include "tests/game/level/level_scene_fixture.h"

namespace game {
namespace {

using SceneWiringTest = LevelSceneFixture;

TEST_F(SceneWiringTest, EventsOfADestroyedHandlerNoLongerReachIt) {
    IntoPlay();
    auto* reachedEnd = Find<LastBallReachedEnd>();
    auto* manyBalls = Find<ManyBalls>();
    auto* ads = world->FindObjectsOfType<AdsHelper>(true).at(0);  // on the closed revive window
    ASSERT_TRUE(reachedEnd && manyBalls && ads);
    ASSERT_EQ(reachedEnd->onCallGameEnd.ListenerCount(), 1u);
    ASSERT_EQ(ads->onReviveCallback.ListenerCount(), 1u);

    world->Destroy(&Find<ChainEndHandler>()->gameObject());
    Frames(1);
    ASSERT_EQ(Find<ChainEndHandler>(), nullptr);

    EXPECT_EQ(reachedEnd->onCallGameEnd.ListenerCount(), 0u);
    EXPECT_EQ(manyBalls->onCallGameEnd.ListenerCount(), 0u);
    EXPECT_EQ(ads->onReviveCallback.ListenerCount(), 0u);
    // Raised anyway (a chain still moving): the freed handler would be called here.
    reachedEnd->onCallGameEnd.Raise();
    manyBalls->onCallGameEnd.Raise();
    ads->onReviveCallback.Raise();
    Frames(2);
    EXPECT_FALSE(GameManager::IsGameStopped) << Holds();
}

}  // namespace
}  // namespace game
