// The small views of scores: the score counter, the best-score label and the end screen's
// target ball preview.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_text.h"
#include "game/chain/game_config.h"
#include "game/economy/prefs_keys.h"
#include "game/level/game_manager.h"
#include "game/level/level_target.h"
#include "game/merge/best_score_ui.h"
#include "game/merge/result_ball_preview.h"
#include "game/merge/score_ui.h"
#include "game/ui/localization/localizator.h"

namespace game {
namespace {

using engine::Color;

// Preferences, the localization table and the play holds are shared static state, so the fixture
// resets them on both sides of a test. The preferences keep a raw pointer to the store member,
// which is why TearDown clears it before the fixture is destroyed.
struct ScoreViewsTest : ::testing::Test {
    engine::MemoryPreferencesStore store;
    engine::World world;

    void SetUp() override {
        engine::Prefs::SetStore(&store);
        Localizator::Clear();
        Localizator::LoadFromText(
            R"({"en": {"BestScore": "Best score"}, "ru": {"BestScore": "Лучший счет"}})",
            "locales.json");
        Localizator::activeLanguage = "en";
        PlayHolds::ReleaseAll();
    }
    void TearDown() override {
        PlayHolds::ReleaseAll();
        Localizator::Clear();
        engine::Prefs::SetStore(nullptr);
    }
    engine::UIText* Text(const std::string& name) {
        return world.CreateObject(name)->AddComponent<engine::UIText>();
    }
};

TEST_F(ScoreViewsTest, ScoreUIShowsWhatTheSessionSendsItsReceivers) {
    engine::UIText* text = Text("Score");
    auto* score = text->gameObject().AddComponent<ScoreUI>();
    score->text = text;
    // The receivers are assigned between BeginBuild and EndBuild, so the session already has them
    // when it starts up.
    world.BeginBuild();
    auto* session = world.CreateObject("Game Manager")->AddComponent<GameManager>();
    session->ScoreRecievers = {engine::WeakRef<engine::Component>(score)};
    world.EndBuild();
    world.Step(1.0f / 60);
    // Besides an ordinary score this covers 0, which must read "0" and not be blank, and
    // 2147483647, the largest 32-bit signed value.
    for (std::int32_t s : {1234, 0, 2147483647}) {
        // The event is static and is raised without naming the session; the score reaches the
        // label through the session's receiver list.
        GameManager::OnScoreGetEvent.Raise(s);
        EXPECT_EQ(text->text, std::to_string(s));
    }
}

TEST_F(ScoreViewsTest, BestScoreUIRefreshesOnEveryEnable) {
    store.SetInt(PrefsKeys::BestScore, 250);
    engine::UIText* text = Text("Best");
    world.BeginBuild();
    auto* best = text->gameObject().AddComponent<BestScoreUI>();
    best->text = text;
    world.EndBuild();
    // No frame has been stepped yet: the first enable, during EndBuild, already fills the label,
    // so its text field has to be assigned before that.
    EXPECT_EQ(text->text, "Best score 250");

    // Both the stored value and the language change while the label stays enabled, so the old text
    // shows that it follows neither by itself.
    store.SetInt(PrefsKeys::BestScore, 900);
    Localizator::activeLanguage = "ru";
    EXPECT_EQ(text->text, "Best score 250") << "only an enable refreshes it";
    text->gameObject().SetActive(false);
    text->gameObject().SetActive(true);
    EXPECT_EQ(text->text, "Лучший счет 900");
}

TEST_F(ScoreViewsTest, ResultBallPreviewShowsTheFinishedTargetInItsColours) {
    GameConfig config;
    const Color block(0.2f, 0.7f, 0.3f, 1), ink(1, 1, 1, 1);
    config.Digits.AllDigits = {{32, Color(1, 0, 0, 1), Color(0, 0, 0, 1)}, {256, block, ink}};
    LevelParams first, second;
    // The preview shows the first of a level's targets, here 256 and not 512.
    first.TargetBallsValues = {256, 512};
    second.TargetBallsValues = {8192};  // missing from the table
    auto* target = world.CreateObject("Level")->AddComponent<LevelTarget>();
    target->levels = {first, second};

    // The counter points one past the finished level: 1 means levels[0] and its 256, and 2 means
    // levels[1] and its 8192. A value without an entry in the digits table gives "0" and clear
    // colours. Counter 0 has no level before it and falls back to the first.
    struct Case {
        std::int32_t counter;  // already advanced past the finished level
        std::string text;
        Color block;
        Color ink;
    };
    const Case cases[] = {
        {1, "256", block, ink},
        {0, "256", block, ink},  // nothing finished yet: the first level
        {2, "0", Color::Clear(), Color::Clear()},
    };
    for (const Case& c : cases) {
        // The counter is stored before the preview is built, so the preview finds it at startup.
        // Every case builds new objects and leaves the earlier ones in the world, so the checks go
        // through this round's own pointers.
        store.SetInt(PrefsKeys::Level, c.counter);
        world.BeginBuild();
        engine::GameObject* obj = world.CreateObject("Preview");
        auto* preview = obj->AddComponent<ResultBallPreview>();
        preview->config = &config;
        preview->target = target;
        preview->value = Text("Value");
        preview->ball = world.CreateObject("Ball")->AddComponent<engine::Image>();
        preview->glow = world.CreateObject("Glow")->AddComponent<engine::Image>();
        preview->sparkles = world.CreateObject("Sparkles")->AddComponent<engine::ParticleSystem>();
        world.EndBuild();
        world.Step(1.0f / 60);
        EXPECT_EQ(preview->value->text, c.text) << c.counter;
        EXPECT_EQ(preview->value->color, c.ink) << c.counter;
        EXPECT_EQ(preview->ball->color, c.block) << c.counter;
        EXPECT_EQ(preview->glow->color, c.block) << c.counter;
        EXPECT_EQ(preview->sparkles->startColor, c.block) << c.counter;
    }
}

}  // namespace
}  // namespace game
