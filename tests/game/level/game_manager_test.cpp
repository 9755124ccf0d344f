/*
 * Checks the static score and best score of GameManager against an in-memory store, without a
 * world or a scene. Score changes go through SetScore and AddScore, and the best score is compared
 * with the "BestScore" key in the store. Play holds matter too: an open window still lets points
 * in, while a finished session does not.
 */
#include <limits>

#include <gtest/gtest.h>

#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "game/level/game_manager.h"
#include "game/level/play_holds.h"

namespace game {
namespace {

struct GameManagerTest : ::testing::Test {
    engine::MemoryPreferencesStore store;  // a fresh install
    engine::PreferencesStore* previous = nullptr;
    // The order matters. The test store goes in first so that nothing is written to the previous
    // one, and holds are released before SetScore because a game-over hold would make it drop the
    // 0. DeleteAll comes last to remove whatever the reset stored.
    void SetUp() override {
        previous = &engine::Prefs::Store();
        engine::Prefs::SetStore(&store);
        PlayHolds::ReleaseAll();
        GameManager::SetScore(0);
        store.DeleteAll();
    }
    // Holds are static, so one left by a test would carry over to the next.
    void TearDown() override {
        PlayHolds::ReleaseAll();
        engine::Prefs::SetStore(previous);
    }
};

TEST_F(GameManagerTest, FreshInstallReadsBestScoreZero) {
    EXPECT_EQ(GameManager::BestScore(), 0);
    EXPECT_FALSE(store.HasKey("BestScore")) << "reading does not store";
}

TEST_F(GameManagerTest, ScoreRaisesTheStoredBestOnlyWhenBeaten) {
    store.SetInt("BestScore", 100);
    GameManager::SetScore(120);
    EXPECT_EQ(GameManager::Score(), 120);
    EXPECT_EQ(store.GetInt("BestScore", 0), 120);

    // Puts the best back to 100 after the 120 above, so that 90 is a score below it.
    store.SetInt("BestScore", 100);
    GameManager::SetScore(90);
    EXPECT_EQ(GameManager::Score(), 90);
    EXPECT_EQ(store.GetInt("BestScore", 0), 100);
    EXPECT_EQ(GameManager::BestScore(), 100);
}

TEST_F(GameManagerTest, WhileAWindowHoldsPlayAMergeStillScores) {
    GameManager::SetScore(4);
    PlayHolds::Hold("Pause Window");  // opened during the merge
    GameManager::AddScore(8);         // its middle comes while the window is up
    EXPECT_EQ(GameManager::Score(), 12);
    EXPECT_EQ(GameManager::BestScore(), 12);
}

TEST_F(GameManagerTest, ScoreAndBestScoreSaturateInsteadOfOverflowing) {
    const std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // 2^30 + 2^30 is 2^31, one more than the largest 32-bit value, so the sum has to stop at 2^31
    // - 1.
    GameManager::SetScore(1 << 30);
    GameManager::AddScore(1 << 30);  // two merges of a 2^30 mix value
    EXPECT_EQ(GameManager::Score(), kMax);
    GameManager::AddScore(1 << 30);
    EXPECT_EQ(GameManager::Score(), kMax);
    EXPECT_EQ(GameManager::BestScore(), kMax);
    EXPECT_EQ(store.GetInt("BestScore", 0), kMax);
    GameManager::SetScore(std::numeric_limits<std::int32_t>::min());  // a sum that wrapped
    EXPECT_EQ(GameManager::Score(), kMax);
}

// Unlike a window's hold, the game-over hold closes the score: 500 and 700 both leave the 40 in
// place, in memory and in the store.
TEST_F(GameManagerTest, OnceTheSessionIsOverScoreAndBestScoreChangesAreDropped) {
    GameManager::SetScore(40);
    PlayHolds::Hold(PlayHolds::kGameOver);
    GameManager::SetScore(500);  // a merge finishing after the loss
    GameManager::SetBestScore(700);
    EXPECT_EQ(GameManager::Score(), 40);
    EXPECT_EQ(GameManager::BestScore(), 40);
    EXPECT_EQ(store.GetInt("BestScore", 0), 40);
}

TEST_F(GameManagerTest, BestScoreFollowsTheStoreNotAStaleCache) {
    GameManager::SetScore(30);
    store.SetInt("BestScore", 55);  // written elsewhere, e.g. by another process run
    EXPECT_EQ(GameManager::BestScore(), 55);
    // 50 beats the 30 scored here but not the 55 in the store, so comparing with a remembered best
    // would wrongly overwrite it.
    GameManager::SetScore(50);
    EXPECT_EQ(store.GetInt("BestScore", 0), 55);
}

}  // namespace
}  // namespace game
