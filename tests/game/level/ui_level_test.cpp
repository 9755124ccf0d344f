/*
 * Checks the level label in its two modes, in play and on the end screen. The number comes from a
 * stored 0-based counter and the word from Localizator's active language. The store, the language
 * and the play holds are global state, so the fixture sets them up before each test and clears
 * them after it.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/ui_text.h"
#include "game/economy/prefs_keys.h"
#include "game/level/game_manager.h"
#include "game/level/level_target.h"
#include "game/level/ui_level.h"
#include "game/ui/localization/localizator.h"

namespace game {
namespace {

struct UILevelTest : ::testing::Test {
    engine::MemoryPreferencesStore store;
    engine::World world;

    void SetUp() override {
        engine::Prefs::SetStore(&store);
        Localizator::Clear();
        Localizator::LoadFromText(R"({"en": {"Level": "Level"}, "ru": {"Level": "Уровень"}})",
                                  "locales.json");
        Localizator::activeLanguage = "en";
        PlayHolds::ReleaseAll();
    }
    void TearDown() override {
        PlayHolds::ReleaseAll();
        Localizator::Clear();
        engine::Prefs::SetStore(nullptr);
    }

    // A label started by one frame.
    engine::UIText* Label(bool isEndGame) {
        // The text and the mode are assigned between BeginBuild and EndBuild, so the view has both
        // before its first frame. Each call creates a new label and leaves the earlier ones in the
        // world.
        world.BeginBuild();
        engine::GameObject* obj = world.CreateObject("Level Label");
        auto* text = obj->AddComponent<engine::UIText>();
        auto* view = obj->AddComponent<UILevel>();
        view->level = text;
        view->isEndGame = isEndGame;
        world.EndBuild();
        world.Step(1.0f / 60);
        return text;
    }
};

TEST_F(UILevelTest, ShowsTheLocalisedWordAndTheLevelNumber) {
    struct Case {
        std::int32_t counter;
        bool isEndGame;
        const char* lang;
        std::string text;
    };
    // The same counter gives different numbers by mode: 4 is shown as 4 + 1 = 5 in play and as 4
    // on the end screen.
    const Case cases[] = {
        {4, false, "en", "Level 5"},    // in play: the 1-based number of the level
        {4, true, "en", "Level 4"},     // end screen: the counter has already advanced
        {0, false, "ru", "Уровень 1"},  // the word follows the language
    };
    for (const Case& c : cases) {
        store.SetInt(PrefsKeys::Level, c.counter);
        Localizator::activeLanguage = c.lang;
        EXPECT_EQ(Label(c.isEndGame)->text, c.text) << c.counter << " " << c.isEndGame;
    }
}

// Runs the real sequence instead of writing the counter: it is 0 in play and shows 1, then
// Complete raises it to 1, which the end screen shows unchanged. The player sees the same number
// before and after the win.
TEST_F(UILevelTest, EndScreenAfterTheFirstWinShowsTheNumberPlayShowed) {
    auto* target = world.CreateObject("Level")->AddComponent<LevelTarget>();
    target->levels = {LevelParams{}};
    EXPECT_EQ(Label(false)->text, "Level 1");
    target->Complete();
    EXPECT_EQ(LevelTarget::CurrentLevel(), 1);
    EXPECT_EQ(Label(true)->text, "Level 1");
}

}  // namespace
}  // namespace game
