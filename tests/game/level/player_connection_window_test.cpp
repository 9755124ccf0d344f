/*
 * Drives the countdown that brings play back after a revive. DoConnection starts it, and the test
 * stands in for the number animation by calling OnCount until the display object goes inactive.
 * Listeners write the shown texts and events into a journal, so the tests can compare their exact
 * order. At the end play, game time and tweens run again, and the level is announced.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/level/game_manager.h"
#include "game/level/level_target.h"
#include "game/level/player_connection_window.h"
#include "services/quorvel_ads/ads_dummy.h"
#include "services/quorvel_ads/banner_dummy.h"

namespace game {
namespace {

// Replaces hiding with a counter, which lets the tests require exactly one hide for each
// countdown.
class CountingBanner : public quorvel::ads::BannerDummy {
public:
    int hides = 0;
    void HideBanner() override { ++hides; }
};

// The countdown after a revive, with the scene's number animation played by the test: each
// OnRepeatCount is answered with OnCount, as the animation's end would.
struct PlayerConnectionWindowTest : ::testing::Test {
    // The store, container and services are declared before world. Members are destroyed in
    // reverse order, so the world goes first, while the things it points to still exist.
    engine::MemoryPreferencesStore store;
    engine::Container container;
    std::shared_ptr<quorvel::ads::AdsDummy> ads = std::make_shared<quorvel::ads::AdsDummy>();
    std::shared_ptr<CountingBanner> banner = std::make_shared<CountingBanner>();
    engine::World world;
    PlayerConnectionWindow* window = nullptr;
    engine::GameObject* display = nullptr;
    engine::UIText* text = nullptr;
    std::vector<std::string> journal;  // what the scene saw, in order
    // onStartGame belongs to the class and not to one window, so the test keeps its connection as
    // a member.
    engine::Connection startGame;

    void SetUp() override {
        engine::Prefs::SetStore(&store);
        // The announcement is one higher than this value: 6 here becomes "level 7" in the journal.
        LevelTarget::SetCurrentLevel(6);
        ads->Initialize(quorvel::ads::PlacementType::default_, nullptr, false);
        ads->SetBanner(banner);
        container.BindInstance<quorvel::ads::IAdsService>(ads);
        world.SetContainer(&container);

        world.BeginBuild();
        window = world.CreateObject("Connection")->AddComponent<PlayerConnectionWindow>();
        display = world.CreateObject("Count");
        // The display starts inactive because its active state is what tells the tests whether a
        // count is going on.
        display->SetActive(false);
        auto* group = display->AddComponent<engine::CanvasGroup>();
        auto* rect = display->AddComponent<engine::RectTransform>();
        text = display->AddComponent<engine::UIText>();
        window->obj = display;
        window->countGroup = group;
        window->countRect = rect;
        window->countText = text;
        window->OnConnectionStart.AddListener([this] { journal.push_back("start"); });
        // Records the text as it stands when the event is raised, so the window must have set the
        // new number before raising it.
        window->OnRepeatCount.AddListener(
            [this, group, rect](engine::CanvasGroup* g, engine::RectTransform* r) {
                EXPECT_EQ(g, group);
                EXPECT_EQ(r, rect);
                journal.push_back(text->text);
            });
        window->ConnectionDone.AddListener([this] { journal.push_back("done"); });
        world.EndBuild();
        startGame = PlayerConnectionWindow::onStartGame.Connect(
            [this](std::int32_t level) { journal.push_back("level " + std::to_string(level)); });
        world.Step(1.0f / 60);
    }
    // Holds are class-wide and Prefs keeps a pointer to the fixture's store, so both are cleared
    // before the fixture goes away.
    void TearDown() override {
        PlayHolds::ReleaseAll();
        engine::Prefs::SetStore(nullptr);
    }
    // Stopped as a lost level leaves it, with a window open and the boosts' tween slow-down.
    void StopPlay() {
        // Sets the values directly, without taking a hold, so the countdown has to restore all
        // three by itself.
        GameManager::IsGameStopped = true;
        world.time().timeScale = 0;
        world.Tweens().timeScale = 0.3f;
    }
    // Plays the animations out until play resumes; returns how many numbers were counted.
    int RunToTheEnd() {
        // The limit of 20 keeps a countdown that never hides its display from looping forever; the
        // wrong count then fails the test.
        int counts = 0;
        while (display->activeSelf() && counts < 20) {
            window->OnCount();
            ++counts;
        }
        return counts;
    }
};

TEST_F(PlayerConnectionWindowTest, CountsThreeTwoOneGoThenResumesPlay) {
    StopPlay();
    window->DoConnection();
    EXPECT_TRUE(display->activeSelf());
    // DoConnection shows the first number before it raises OnConnectionStart, hence "3" ahead of
    // "start".
    EXPECT_EQ(journal, (std::vector<std::string>{"3", "start"}));
    EXPECT_TRUE(GameManager::IsGameStopped) << "numbers first";
    // The first three calls show "2", "1" and "GO!"; the fourth finds nothing left to show, hides
    // the display and resumes play. That makes four calls, though "3" was already up.
    EXPECT_EQ(RunToTheEnd(), 4);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"3", "start", "2", "1", "GO!", "done", "level 7"}));
    EXPECT_FALSE(display->activeSelf());
    EXPECT_FALSE(GameManager::IsGameStopped);
    EXPECT_EQ(world.time().timeScale, 1);
    EXPECT_EQ(world.Tweens().timeScale, 1);
    EXPECT_EQ(banner->hides, 1);
}

TEST_F(PlayerConnectionWindowTest, ASecondCountdownInTheSameSceneStartsAtFour) {
    window->DoConnection();
    RunToTheEnd();
    // Drops the first run's entries so that only the second countdown is compared. It begins one
    // number higher, at "4".
    journal.clear();
    StopPlay();
    window->DoConnection();
    RunToTheEnd();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"4", "start", "3", "2", "1", "GO!", "done", "level 7"}));
    EXPECT_FALSE(GameManager::IsGameStopped);
}

TEST_F(PlayerConnectionWindowTest, SkipCountResumesAtOnceWithoutNumbers) {
    window->SetSkipCount(true);
    StopPlay();
    // The whole sequence completes inside this call, so neither OnCount nor a frame is needed
    // before the checks.
    window->DoConnection();
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "done", "level 7"}));
    EXPECT_FALSE(display->activeSelf());
    EXPECT_TRUE(text->text.empty());
    EXPECT_FALSE(GameManager::IsGameStopped);
    EXPECT_EQ(world.time().timeScale, 1);
    EXPECT_EQ(banner->hides, 1);
}

}  // namespace
}  // namespace game
