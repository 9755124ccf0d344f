#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/ui_text.h"
#include "game/economy/prefs_keys.h"
#include "game/level/game_manager.h"
#include "game/ui/window_end.h"

namespace game {
namespace {

struct WindowEndTest : ::testing::Test {
    engine::MemoryPreferencesStore store;
    engine::World world;
    WindowEnd* window = nullptr;
    engine::UIText* score = nullptr;
    engine::UIText* best = nullptr;
    int builds = 0;

    void SetUp() override {
        engine::Prefs::SetStore(&store);
        GameManager::IsGameStopped = false;
        world.RegisterScene("Level", [this](engine::World& w) {
            ++builds;
            auto* o = w.CreateObject("End");
            window = o->AddComponent<WindowEnd>();
            score = w.CreateObject("Score", &o->transform())->AddComponent<engine::UIText>();
            best = w.CreateObject("Best", &o->transform())->AddComponent<engine::UIText>();
            window->Score = score;
            window->BestScore = best;
            o->SetActive(false);
        });
        world.LoadScene("Level");
    }
    void TearDown() override {
        GameManager::IsGameStopped = false;
        GameManager::SetScore(0);
        engine::Prefs::SetStore(nullptr);
    }
};

TEST_F(WindowEndTest, ShowsTheScoresEachTimeItAppears) {
    store.SetInt(PrefsKeys::BestScore, 300);
    GameManager::SetScore(120);
    window->gameObject().SetActive(true);
    EXPECT_EQ(score->text, "Счет 120");
    EXPECT_EQ(best->text, "Лучший счет 300");

    window->gameObject().SetActive(false);
    GameManager::SetScore(450);  // beats the best
    window->gameObject().SetActive(true);
    EXPECT_EQ(score->text, "Счет 450");
    EXPECT_EQ(best->text, "Лучший счет 450");
}

TEST_F(WindowEndTest, ReloadStartsTheActiveSceneAfresh) {
    window->gameObject().SetActive(true);
    world.Step(1.0f / 60);
    window->Reload();  // outside a frame: at once
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(world.ActiveSceneName(), "Level");
    EXPECT_FALSE(window->gameObject().activeSelf()) << "a new window, as the scene made it";
}

}  // namespace
}  // namespace game
