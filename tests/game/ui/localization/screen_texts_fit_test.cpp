// Every text of the level scene's screens and windows fits its box in every language, measured
// with the font it is drawn in: the longest numbers the game writes beside the table's texts.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "engine/render/sdl/font_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/level/ui_level.h"
#include "game/ui/localization/localizator.h"
#include "scenes/economy_ui.h"
#include "scenes/game_ui.h"

#include "tests/game/ui/localization/localization_fixture.h"

namespace game {
namespace {

constexpr float kTolerance = 0.5f;  // canvas units

struct ScreenTextsFitTest : testing_localization::LocalizationFixture {
    engine::MemoryPreferencesStore store;
    void SetUp() override {
        LocalizationFixture::SetUp();
        if (!engine::FontLibrary::Instance().Available())
            GTEST_SKIP() << "the game font is not installed: texts would only be estimated";
        engine::Prefs::SetStore(&store);
        Localizator::Load();
    }
    void TearDown() override {
        engine::Prefs::SetStore(nullptr);
        LocalizationFixture::TearDown();
    }
};

// What the game writes at the widest: a two-digit level, six-digit scores, a four-digit ball,
// a six-digit balance and a doubled reward.
void WriteLongestValues(const scenes::GameUi& ui, const scenes::EconomyUi& economy) {
    economy.startCoins.value->text = "999999";
    economy.endCoins.value->text = "999999";
    economy.rewards.coins->text = "+9999";
    economy.rewards.freeCoinsAmount->text = "+100";
    economy.rewards.percent->text = "100%";
    std::string level = UILevel::LevelText(30);
    std::string best = Localizator::GetTextValue("BestScore") + " 999999";
    ui.hudLevel->text = level;
    ui.startLevel->text = level;
    ui.startBest->text = best;
    ui.hudScore->text = "999999";
    ui.endScore->text = Localizator::GetTextValue("WindowEnd.Score") + " 999999";
    ui.endBest->text = best;
    ui.countText->text = "GO!";
    for (engine::UIText* ball : {ui.endBallValue, ui.endGoalValue})
        ball->text = "4096";
    for (const scenes::GameUi::GoalRow* row : {&ui.hudGoals, &ui.endGoals})
        for (const game::UIGoals::Slot& slot : row->slots)
            if (engine::UIText* value = slot.value.Get()) value->text = "4096";
}

// True when `lines` are `text` cut only at spaces, line breaks or beside a character of three
// bytes or more (the scripts written without spaces).
bool CutBetweenWords(const std::string& text, const std::vector<engine::UIText::Line>& lines) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i].text;
        if (text.compare(at, line.size(), line) != 0) return false;
        at += line.size();
        if (i + 1 == lines.size()) return at == text.size();
        if (text[at] == ' ' || text[at] == '\n') {
            ++at;
            continue;
        }
        auto wide = [](unsigned char lead) { return lead >= 0xe0; };
        std::size_t before = at;
        while (before > 0 && (static_cast<unsigned char>(text[before - 1]) & 0xc0) == 0x80)
            --before;
        if (before == 0 || !(wide(static_cast<unsigned char>(text[before - 1])) ||
                             wide(static_cast<unsigned char>(text[at]))))
            return false;
    }
    return at == text.size();
}

TEST_F(ScreenTextsFitTest, EveryScreenTextFitsItsBoxInEveryLanguage) {
    std::vector<std::string> languages = Localizator::LoadedLanguages();
    ASSERT_EQ(languages.size(), 11u);
    for (const std::string& lang : languages) {
        Localizator::activeLanguage = lang;
        engine::World world;
        scenes::GameUi ui;
        scenes::EconomyUi economy;
        world.RegisterScene("Game", [&](engine::World& w) {
            ui = scenes::BuildGameUi(w);
            economy = scenes::BuildEconomyUi(w, ui);
            scenes::BuildSplash(w);
        });
        world.LoadScene("Game");
        world.Step(1.0f / 60);
        // Every window up at once: each localised text refreshes as its window appears.
        for (engine::GameObject* o :
             {ui.end.root, ui.revive.root, ui.pause.root, ui.exit.root, ui.countdown, ui.endGoal,
              economy.rewards.root, economy.offer.root, economy.offer.freeButton})
            o->SetActive(true);
        WriteLongestValues(ui, economy);
        world.Step(1.0f / 60);  // the labels that size themselves to their text do so here

        int checked = 0;
        for (engine::UIText* text : world.FindObjectsOfType<engine::UIText>()) {
            if (text->text.empty() || !text->rectTransform()) continue;
            engine::UiRect rect = text->rectTransform()->rect();
            engine::Vector2 size = text->LaidOutSize(rect);
            std::string where = lang + " " + text->gameObject().name + " \"" + text->text + "\"";
            EXPECT_LE(size.x, rect.width() + kTolerance)
                << where << " is " << size.x << " wide in a box of " << rect.width();
            EXPECT_LE(size.y, rect.height() + kTolerance)
                << where << " is " << size.y << " tall in a box of " << rect.height();
            // And whole: lines end at a space or beside a Chinese or Japanese character, never
            // inside a word.
            std::vector<engine::UIText::Line> lines;
            text->Layout(rect, lines);
            EXPECT_TRUE(CutBetweenWords(text->text, lines)) << where;
            ++checked;
        }
        EXPECT_GE(checked, 30) << lang;
    }
}

}  // namespace
}  // namespace game
