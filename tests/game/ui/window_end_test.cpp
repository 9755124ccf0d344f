/*
 * Checks an end window that writes its score and best score when its object becomes active, and a
 * reload that builds the scene again. SetUp registers a scene builder that makes the window with
 * its two texts, and loading the scene runs it. A test sets the score, the stored best and the
 * language before it activates the window, because the texts are made at that moment.
 */
#include <gtest/gtest.h>

#include "engine/assets/asset_reader.h"
#include "engine/core/world.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/ui_text.h"
#include "game/economy/prefs_keys.h"
#include "game/level/game_manager.h"
#include "game/ui/localization/localizator.h"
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
        PlayHolds::ReleaseAll();
        // The builder runs on every load, so after a reload the fixture's pointers lead to the new
        // objects and builds has gone up by one.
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
        PlayHolds::ReleaseAll();
        GameManager::SetScore(0);
        // The store is a member of this fixture, so the global pointer to it is cleared before it
        // is destroyed.
        engine::Prefs::SetStore(nullptr);
    }
};

TEST_F(WindowEndTest, ShowsTheScoresEachTimeItAppearsInTheActiveLanguage) {
    engine::Assets::SetRoots(MERGELINE_ASSET_DIR);
    Localizator::Clear();
    Localizator::Load();
    Localizator::activeLanguage = "ru";
    store.SetInt(PrefsKeys::BestScore, 300);
    GameManager::SetScore(120);
    window->gameObject().SetActive(true);
    EXPECT_EQ(score->text, "Счет 120");
    EXPECT_EQ(best->text, "Лучший счет 300");

    window->gameObject().SetActive(false);
    GameManager::SetScore(450);  // beats the best
    // A change of score does not reach a window already shown, hence the switch off and on. The
    // best line must now read 450 although 300 was stored.
    window->gameObject().SetActive(true);
    EXPECT_EQ(score->text, "Счет 450");
    EXPECT_EQ(best->text, "Лучший счет 450");

    // Every language has both captions of its own: none falls back to a key.
    for (const std::string& lang : Localizator::LoadedLanguages()) {
        Localizator::activeLanguage = lang;
        window->gameObject().SetActive(false);
        window->gameObject().SetActive(true);
        std::string caption;
        // The lookup asks for this language itself. The ScoreLine comparisons below could not show
        // a missing caption, since both sides would fall back alike.
        ASSERT_TRUE(Localizator::TryGetRaw(WindowEnd::kScoreKey, lang, caption)) << lang;
        ASSERT_TRUE(Localizator::TryGetRaw(WindowEnd::kBestScoreKey, lang, caption)) << lang;
        EXPECT_NE(score->text.find("450"), std::string::npos) << lang;
        EXPECT_EQ(score->text, WindowEnd::ScoreLine(WindowEnd::kScoreKey, 450)) << lang;
        EXPECT_EQ(best->text, WindowEnd::ScoreLine(WindowEnd::kBestScoreKey, 450)) << lang;
    }
    // The comma operator finishes the assignment before ScoreLine is called, so the line is made
    // in English whatever language the loop ended on.
    EXPECT_EQ((Localizator::activeLanguage = "en", WindowEnd::ScoreLine(WindowEnd::kScoreKey, 7)),
              "Score 7");
    Localizator::Clear();
}

TEST_F(WindowEndTest, ReloadStartsTheActiveSceneAfresh) {
    window->gameObject().SetActive(true);
    world.Step(1.0f / 60);
    window->Reload();  // outside a frame: at once
    // The load in SetUp is the first build and the reload the second.
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(world.ActiveSceneName(), "Level");
    EXPECT_FALSE(window->gameObject().activeSelf()) << "a new window, as the scene made it";
}

}  // namespace
}  // namespace game
