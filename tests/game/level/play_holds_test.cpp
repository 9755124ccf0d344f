/*
 * Checks the class-wide set of named holds that decides whether play runs. While a name is left,
 * the stopped flag is set and game time stands still; when the last one goes, the play time scale
 * applies again. The tests take and release holds, then read the outcome from GameManager and the
 * world's clock.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"
#include "game/level/game_manager.h"
#include "game/level/play_holds.h"

namespace game {
namespace {

// Holds are class-wide: every test starts with none, whatever the one before it left.
class ReleaseHoldsBeforeEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { PlayHolds::ReleaseAll(); }
};
// Runs during static initialisation, before the tests start. The listener list takes ownership of
// the object, and it acts on every test in the same program, not only those below.
const bool kListenerAdded = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ReleaseHoldsBeforeEachTest);
    return true;
}();

struct PlayHoldsTest : ::testing::Test {
    engine::World world;
};

TEST_F(PlayHoldsTest, PlayRunsOnlyWhileNoHoldIsLeft) {
    EXPECT_FALSE(GameManager::IsGameStopped);
    PlayHolds::Hold("Pause Window");
    PlayHolds::Hold("Countdown");
    PlayHolds::Hold("Pause Window");  // the same hold again
    // The repeated hold neither adds an entry nor moves the first one, so a single Release is
    // enough later.
    EXPECT_EQ(PlayHolds::Names(), (std::vector<std::string>{"Pause Window", "Countdown"}));
    EXPECT_TRUE(GameManager::IsGameStopped);
    EXPECT_EQ(world.time().timeScale, 0.0f);
    PlayHolds::Release("Countdown");
    PlayHolds::Release("Countdown");  // not held: nothing
    PlayHolds::Release("Exit Window");
    EXPECT_TRUE(GameManager::IsGameStopped);
    EXPECT_EQ(world.time().timeScale, 0.0f);
    PlayHolds::Release("Pause Window");
    EXPECT_FALSE(GameManager::IsGameStopped);
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_EQ(world.Tweens().timeScale, 1.0f);
}

TEST_F(PlayHoldsTest, TheBoostScaleAppliesOnlyWhenNothingHolds) {
    PlayHolds::SetPlayTimeScale(0.4f);
    EXPECT_FLOAT_EQ(world.time().timeScale, 0.4f);
    PlayHolds::Hold("Pause Window");
    EXPECT_EQ(world.time().timeScale, 0.0f);
    // The new scale is only remembered: the clock stays at 0, and the release brings 0.7, not the
    // earlier 0.4.
    PlayHolds::SetPlayTimeScale(0.7f);  // the boost eases on while the window is up
    EXPECT_EQ(world.time().timeScale, 0.0f);
    PlayHolds::Release("Pause Window");
    EXPECT_FLOAT_EQ(world.time().timeScale, 0.7f);
    PlayHolds::SetPlayTimeScale(-1);
    EXPECT_EQ(PlayHolds::PlayTimeScale(), 0.0f);
}

TEST_F(PlayHoldsTest, AWriteBehindTheOwnersBackIsUndoneByTheNextChange) {
    PlayHolds::Hold("Revive Window");
    GameManager::IsGameStopped = false;  // the chain's restore clears it directly
    world.time().timeScale = 1;
    // Taking a hold writes the flag and the clock afresh from the holds.
    PlayHolds::Hold("Countdown");
    EXPECT_TRUE(GameManager::IsGameStopped);
    EXPECT_EQ(world.time().timeScale, 0.0f);
}

}  // namespace
}  // namespace game
