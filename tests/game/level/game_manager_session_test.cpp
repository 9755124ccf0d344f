#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "game/level/game_manager.h"
#include "game/level/i_score_reciever.h"
#include "game/startup/screen_manager.h"
#include "game/ui/start_window.h"
#include "services/quorvel_ads/ads_dummy.h"

namespace game {
namespace {

class ScoreLabel : public engine::Component, public IScoreReciever {
public:
    std::vector<std::int32_t> shown;
    void SetScore(std::int32_t s) override { shown.push_back(s); }
};
class NotALabel : public engine::Component {};

class SessionTest : public ::testing::Test {
protected:
    engine::MemoryPreferencesStore store;
    engine::Container container;
    std::shared_ptr<ScreenManager> screens = std::make_shared<ScreenManager>("splash");
    std::shared_ptr<quorvel::ads::AdsDummy> ads = std::make_shared<quorvel::ads::AdsDummy>();
    engine::World world;
    GameManager* manager = nullptr;
    ScoreLabel* label = nullptr;
    int builds = 0;
    int listed = 1;  // times the label appears in the receiver list

    void SetUp() override {
        engine::Prefs::SetStore(&store);
        PlayHolds::ReleaseAll();
        ads->Initialize(quorvel::ads::PlacementType::default_, nullptr, false);
        container.BindInstance<ICurrentScreen>(screens);
        container.BindInstance<quorvel::ads::IAdsService>(ads);
        world.SetContainer(&container);
        world.RegisterScene("Game", [this](engine::World& w) {
            ++builds;
            label = w.CreateObject("Score")->AddComponent<ScoreLabel>();
            auto* stray = w.CreateObject("Stray")->AddComponent<NotALabel>();
            manager = w.CreateObject("Game Manager")->AddComponent<GameManager>();
            manager->ScoreRecievers = {stray};
            for (int i = 0; i < listed; ++i)
                manager->ScoreRecievers.emplace_back(label);
        });
        world.LoadScene("Game");
        world.Step(1.0f / 60);
    }
    void TearDown() override { engine::Prefs::SetStore(nullptr); }
};

TEST_F(SessionTest, StartsPlayAndFeedsScoreRecievers) {
    EXPECT_EQ(screens->GetCurrentScreen(), "game");
    EXPECT_EQ(world.time().targetFrameRate, 60);
    GameManager::OnScoreGetEvent.Raise(16);
    EXPECT_EQ(label->shown, (std::vector<std::int32_t>{16}));
    EXPECT_FALSE(manager->ScoreRecievers[0]) << "a component without the interface is dropped";
}

TEST_F(SessionTest, AReceiverListedThreeTimesIsFedOnce) {
    listed = 3;
    world.LoadScene("Game");
    world.Step(1.0f / 60);
    GameManager::OnScoreGetEvent.Raise(12);
    EXPECT_EQ(label->shown, (std::vector<std::int32_t>{12}));
}

TEST_F(SessionTest, LoseOnceUntilRespawn) {
    int lost = 0;
    manager->onGameLose.AddListener([&] { ++lost; });
    GameManager::OnLose.Raise();
    GameManager::OnLose.Raise();
    EXPECT_EQ(lost, 1);
    EXPECT_TRUE(GameManager::IsGameStopped);
    manager->Respawn();
    EXPECT_FALSE(GameManager::IsGameStopped);
    manager->Lose();
    EXPECT_EQ(lost, 2);
}

TEST_F(SessionTest, WinStopsPlayAndShowsTheEnd) {
    std::vector<std::string> order;
    manager->onGameWin.AddListener([&] { order.push_back("win"); });
    manager->onGameEnd.AddListener([&] { order.push_back("end"); });
    GameManager::OnWin.Raise();
    EXPECT_EQ(order, (std::vector<std::string>{"win", "end"}));
    EXPECT_TRUE(GameManager::IsGameStopped);
    EXPECT_EQ(screens->GetCurrentScreen(), "end");
}

TEST_F(SessionTest, ReloadAndHomeLoadTheSceneAgainBehindAnInterstitial) {
    PlayHolds::Hold(PlayHolds::kGameOver);  // left from the end window
    StartWindow::QuickLaunch = false;
    manager->Reload();  // the do-nothing interstitial ends at once
    world.Step(1.0f / 60);
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(GameManager::IsGameStopped);
    EXPECT_TRUE(StartWindow::QuickLaunch);
    world.Step(1.0f / 60);
    manager->Home();
    world.Step(1.0f / 60);
    EXPECT_EQ(builds, 3);
    world.Step(1.0f / 60);
    EXPECT_EQ(screens->GetCurrentScreen(), "game") << "the new session starts once loaded";
    StartWindow::QuickLaunch = false;
}

}  // namespace
}  // namespace game
