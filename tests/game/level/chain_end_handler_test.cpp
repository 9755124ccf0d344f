/*
 * Plays a level scene to check what follows when the chain gets through. The first time offers a
 * revive, the next one loses at once, and after a win nothing happens. PlayHolds names what is
 * stopping play at each stage.
 */
#include <gtest/gtest.h>

#include "game/level/chain_end_handler.h"
#include "game/level/level_target.h"
#include "game/level/revive_window.h"

#include "tests/game/level/level_scene_fixture.h"

namespace game {
namespace {

class ChainEndHandlerTest : public LevelSceneFixture {
public:
    ChainEndHandler* handler() { return Find<ChainEndHandler>(); }
    // The window is closed at first, so the search includes inactive objects.
    ReviveWindow* revive() { return world->FindObjectsOfType<ReviveWindow>(true).at(0); }
};

TEST_F(ChainEndHandlerTest, TheOfferComesOnceAndASecondGettingThroughLosesAtOnce) {
    IntoPlay();
    handler()->OnChainGotThrough();
    // The repeat must not count as the second getting through, which would lose the level.
    handler()->OnChainGotThrough();  // both end conditions in one frame
    Frames(40);
    EXPECT_TRUE(revive()->IsOpen());
    EXPECT_EQ(PlayHolds::Names(),
              (std::vector<std::string>{ChainEndHandler::kHoldName, "Revive Window"}));

    ASSERT_TRUE(Tap("Revive Button"));
    EXPECT_EQ(PlayHolds::Names(), (std::vector<std::string>{"Countdown"})) << Holds();
    // The limit of 600 frames makes a stuck countdown fail instead of hanging.
    for (int i = 0; i < 600 && GameManager::IsGameStopped; ++i)
        Frames(1);
    EXPECT_FALSE(GameManager::IsGameStopped);

    handler()->OnChainGotThrough();  // the offer was made: lost
    Frames(40);
    EXPECT_TRUE(Find<GameManager>()->isLose);
    EXPECT_TRUE(Shown("End Window"));
    EXPECT_EQ(PlayHolds::Names(), (std::vector<std::string>{PlayHolds::kGameOver, "End Window"}));
}

TEST_F(ChainEndHandlerTest, AChainGettingThroughAfterAWinIsIgnored) {
    IntoPlay();
    Find<LevelTarget>()->Complete();
    handler()->OnChainGotThrough();
    Frames(40);
    EXPECT_FALSE(revive()->IsOpen());
    EXPECT_FALSE(Find<GameManager>()->isLose);
    EXPECT_FALSE(PlayHolds::IsHeld(ChainEndHandler::kHoldName));
}

}  // namespace
}  // namespace game
