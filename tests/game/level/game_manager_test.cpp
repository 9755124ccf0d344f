#include <gtest/gtest.h>

#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "game/level/game_manager.h"

namespace game {
namespace {

struct GameManagerTest : ::testing::Test {
    engine::MemoryPreferencesStore store;  // a fresh install
    engine::PreferencesStore* previous = nullptr;
    void SetUp() override {
        previous = &engine::Prefs::Store();
        engine::Prefs::SetStore(&store);
        GameManager::IsGameStopped = false;
        GameManager::SetScore(0);
        store.DeleteAll();
    }
    void TearDown() override {
        GameManager::IsGameStopped = false;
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

    store.SetInt("BestScore", 100);
    GameManager::SetScore(90);
    EXPECT_EQ(GameManager::Score(), 90);
    EXPECT_EQ(store.GetInt("BestScore", 0), 100);
    EXPECT_EQ(GameManager::BestScore(), 100);
}

TEST_F(GameManagerTest, WhileStoppedScoreAndBestScoreChangesAreDropped) {
    GameManager::SetScore(40);
    GameManager::IsGameStopped = true;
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
    GameManager::SetScore(50);
    EXPECT_EQ(store.GetInt("BestScore", 0), 55);
}

}  // namespace
}  // namespace game
