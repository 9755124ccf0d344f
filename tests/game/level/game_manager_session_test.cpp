/*
 * Runs a GameManager, a LevelTarget and a score label in a small world and checks a session from
 * start to reload. The fixture registers a scene builder and loads it, and tests then drive play
 * through the static GameManager events or by calling the manager. Results are read back from the
 * label, the recording banner, the screen manager and the build counter. Scene loads and session
 * starts are checked only after the world has been stepped.
 */
#include <functional>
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
#include "game/level/level_target.h"
#include "game/startup/screen_manager.h"
#include "game/ui/start_window.h"
#include "services/quorvel_ads/ads_dummy.h"
#include "services/quorvel_ads/i_banner.h"

namespace game {
namespace {

// Keeps the scores in the order they arrive, so a test sees a value delivered twice as well as a
// wrong value.
class ScoreLabel : public engine::Component, public IScoreReciever {
public:
    std::vector<std::int32_t> shown;
    void SetScore(std::int32_t s) override { shown.push_back(s); }
};
// Derives from Component but not from IScoreReciever, so it can sit in the receiver list without
// being able to take a score.
class NotALabel : public engine::Component {};

// Reports itself as loaded and hands out empty connections, so the listeners passed to it are
// never called. Only the order of show and hide calls is kept.
class RecordingBanner : public quorvel::ads::IBanner {
public:
    std::vector<bool> shows;  // true: shown, false: hidden, in call order

    void RequestBanner() override {}
    void ShowBanner() override { shows.push_back(true); }
    void HideBanner() override { shows.push_back(false); }
    float GetBannerHeight() const override { return 0; }
    bool IsLoaded() const override { return true; }
    engine::Connection AddBannerShowListener(std::function<void(bool)>) override { return {}; }
    void RemoveBannerShowListener(engine::Connection& c) override { c.Disconnect(); }
    void SetEnabled(bool) override {}
    engine::Connection AddOnBannerLoad(std::function<void()>) override { return {}; }
    void RemoveOnBannerLoad(engine::Connection& c) override { c.Disconnect(); }
    engine::Connection AddListenerOnPaidEvent(quorvel::ads::PaidListener) override { return {}; }
    void RemoveListenerOnPaidEvent(engine::Connection& c) override { c.Disconnect(); }
};

// Members are destroyed in reverse order, so the world goes before the container, the store and
// the services declared above it.
class SessionTest : public ::testing::Test {
protected:
    engine::MemoryPreferencesStore store;
    engine::Container container;
    std::shared_ptr<ScreenManager> screens = std::make_shared<ScreenManager>("splash");
    std::shared_ptr<quorvel::ads::AdsDummy> ads = std::make_shared<quorvel::ads::AdsDummy>();
    engine::World world;
    std::shared_ptr<RecordingBanner> banner = std::make_shared<RecordingBanner>();
    GameManager* manager = nullptr;
    LevelTarget* level = nullptr;
    ScoreLabel* label = nullptr;
    int builds = 0;
    int listed = 1;  // times the label appears in the receiver list

    // The preferences store and the play holds are reached through static calls and outlive a
    // single test, so both are set up before the scene exists. The services are bound before
    // LoadScene because the components of the scene get them from the container.
    void SetUp() override {
        engine::Prefs::SetStore(&store);
        PlayHolds::ReleaseAll();
        ads->Initialize(quorvel::ads::PlacementType::default_, nullptr, false);
        ads->SetBanner(banner);
        container.BindInstance<ICurrentScreen>(screens);
        container.BindInstance<quorvel::ads::IAdsService>(ads);
        world.SetContainer(&container);
        // Runs again at each load of the scene, so manager, level and label point to the newest
        // objects afterwards. A pointer copied before a reload would be out of date.
        world.RegisterScene("Game", [this](engine::World& w) {
            ++builds;
            label = w.CreateObject("Score")->AddComponent<ScoreLabel>();
            auto* stray = w.CreateObject("Stray")->AddComponent<NotALabel>();
            manager = w.CreateObject("Game Manager")->AddComponent<GameManager>();
            level = w.CreateObject("Level")->AddComponent<LevelTarget>();
            LevelParams p;
            // With 64 as the one target, a single new ball of 64 is enough to complete the level.
            p.TargetBallsValues = {64};
            level->levels = {p, p};
            // The stray comes first, so entry 0 is the one a test can expect to be emptied while
            // the label behind it still gets its scores.
            manager->ScoreRecievers = {stray};
            for (int i = 0; i < listed; ++i)
                manager->ScoreRecievers.emplace_back(label);
        });
        world.LoadScene("Game");
        world.Step(1.0f / 60);
    }
    // The store is a member of the fixture, so the global pointer to it must be gone before the
    // fixture is destroyed.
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
    // SetUp has already built the scene with one entry, so the new count takes effect only through
    // another load. The list is then the stray and three times the label, and raising 12 must
    // still give one entry, not three.
    listed = 3;
    world.LoadScene("Game");
    world.Step(1.0f / 60);
    GameManager::OnScoreGetEvent.Raise(12);
    EXPECT_EQ(label->shown, (std::vector<std::int32_t>{12}));
}

// The second OnLose arrives while the game is stopped and must not count. Respawn arms the loss
// again, so a direct call to Lose brings the count to 2.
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

// Both listeners write to one list, which fixes the order as well: win listeners run before end
// listeners.
TEST_F(SessionTest, WinStopsPlayAndShowsTheEnd) {
    std::vector<std::string> order;
    manager->onGameWin.AddListener([&] { order.push_back("win"); });
    manager->onGameEnd.AddListener([&] { order.push_back("end"); });
    GameManager::OnWin.Raise();
    EXPECT_EQ(order, (std::vector<std::string>{"win", "end"}));
    EXPECT_TRUE(GameManager::IsGameStopped);
    EXPECT_EQ(screens->GetCurrentScreen(), "end");
}

// Building the last target ends the session as won: the banner comes up under the end screen
// just as it does after a loss.
TEST_F(SessionTest, CompletingTheLevelWinsTheSessionAndShowsTheBanner) {
    int won = 0;
    manager->onGameWin.AddListener([&] { ++won; });
    // The one false comes from the session start in SetUp. The win must add exactly one true after
    // it.
    ASSERT_EQ(banner->shows, (std::vector<bool>{false})) << "hidden while playing";
    GameManager::OnNewBallValueGet.Raise(64);
    EXPECT_EQ(won, 1);
    EXPECT_EQ(banner->shows, (std::vector<bool>{false, true}));
    EXPECT_TRUE(GameManager::IsGameStopped);
    EXPECT_EQ(screens->GetCurrentScreen(), "end");
    GameManager::OnNewBallValueGet.Raise(64);
    EXPECT_EQ(won, 1) << "a level is won once";
}

TEST_F(SessionTest, ReloadAndHomeLoadTheSceneAgainBehindAnInterstitial) {
    // The reload has to clear this hold, otherwise the new session would begin stopped.
    PlayHolds::Hold(PlayHolds::kGameOver);  // left from the end window
    // QuickLaunch is static. Clearing it first shows that Reload is what sets it, and clearing it
    // again at the end keeps it from reaching later tests.
    StartWindow::QuickLaunch = false;
    manager->Reload();  // the do-nothing interstitial ends at once
    // The builder's count is checked after a step: SetUp made build 1, Reload makes build 2 and
    // Home below makes build 3.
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
