/*
 * Checks the panel that shows a level's target ball, and the debug button it can add to complete
 * the level. Each test builds a panel through Panel, which also runs its first frame, and then
 * reads the texts, colours and rectangles. The button is pressed with real pointer input, so its
 * position on the canvas and the path from the press to LevelTarget are covered together.
 * Preferences, language and play holds are global, and the fixture resets them around each test.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/chain/game_config.h"
#include "game/economy/prefs_keys.h"
#include "game/level/game_manager.h"
#include "game/level/level_target.h"
#include "game/level/ui_target.h"
#include "game/ui/localization/localizator.h"

namespace game {
namespace {

using engine::Color;

// The view and its parts are plain pointers that Panel fills in, so they are null until its first
// call and then refer to the latest panel.
struct UITargetTest : ::testing::Test {
    engine::MemoryPreferencesStore store;
    engine::World world;
    GameConfig config;
    engine::Canvas* canvas = nullptr;
    LevelTarget* target = nullptr;
    UITarget* view = nullptr;
    engine::UIText* level = nullptr;
    engine::UIText* ballValue = nullptr;
    engine::Image* ballImage = nullptr;

    void SetUp() override {
        engine::Prefs::SetStore(&store);
        // Half the 1080 x 1920 canvas in each direction, so one screen pixel is two canvas units.
        engine::Screen::SetSize(540, 960);
        Localizator::Clear();
        Localizator::LoadFromText(R"({"en": {"Level": "Level"}})", "locales.json");
        Localizator::activeLanguage = "en";
        PlayHolds::ReleaseAll();
        config.Digits.AllDigits = {{64, Color(0.2f, 0.4f, 0.6f, 1), Color(1, 1, 0, 1)},
                                   {128, Color(0.9f, 0.1f, 0.1f, 1), Color(0, 0, 0, 1)}};
        canvas = world.CreateObject("Canvas")->AddComponent<engine::Canvas>();
        target = world.CreateObject("Level")->AddComponent<LevelTarget>();
    }
    void TearDown() override {
        // Completing a level stops the game; the holds are released here so that the stop does not
        // carry over into the next test.
        PlayHolds::ReleaseAll();
        Localizator::Clear();
        engine::Prefs::SetStore(nullptr);
    }

    // The target panel inside the canvas, started by one frame.
    void Panel(std::int32_t targetValue, bool test = false) {
        LevelParams params;
        // The second target, 2, is there to show that only the first one reaches the panel.
        params.TargetBallsValues = {targetValue, 2};
        target->levels = {params};
        // All the view's references are set before EndBuild and the first frame, so it never runs
        // half wired.
        world.BeginBuild();
        engine::GameObject* panel = world.CreateObject("Target", &canvas->transform());
        panel->AddComponent<engine::RectTransform>();
        level = world.CreateObject("Level", &panel->transform())->AddComponent<engine::UIText>();
        ballValue =
            world.CreateObject("Value", &panel->transform())->AddComponent<engine::UIText>();
        ballImage = world.CreateObject("Ball", &panel->transform())->AddComponent<engine::Image>();
        view = panel->AddComponent<UITarget>();
        view->target = target;
        view->config = &config;
        view->level = level;
        view->ballValue = ballValue;
        view->ballImage = ballImage;
        view->test = test;
        world.EndBuild();
        world.Step(1.0f / 60);
    }
    // Press and release each get a frame of their own, so the UI sees them as two separate
    // changes. The position is in screen pixels.
    void Tap(engine::Vector2 screen) {
        world.input().PointerDown(screen);
        world.Step(1.0f / 60);
        world.input().PointerUp(screen);
        world.Step(1.0f / 60);
    }
};

TEST_F(UITargetTest, ShowsTheFirstTargetInItsDigitColoursOrInZeros) {
    struct Case {
        std::int32_t value;
        Color text;
        Color block;
    };
    const Case cases[] = {
        {128, Color(0, 0, 0, 1), Color(0.9f, 0.1f, 0.1f, 1)},
        {4096, Color::Clear(), Color::Clear()},  // not in the table
    };
    // The stored counter is 0-based, so 6 is shown as level 7.
    store.SetInt(PrefsKeys::Level, 6);
    // Each pass adds another panel to the same canvas; the checks read the one built last.
    for (const Case& c : cases) {
        Panel(c.value);
        EXPECT_EQ(level->text, "Level 7");
        EXPECT_EQ(ballValue->text, std::to_string(c.value));
        EXPECT_EQ(ballValue->color, c.text) << c.value;
        EXPECT_EQ(ballImage->color, c.block) << c.value;
    }
    EXPECT_EQ(view->TestButton(), nullptr) << "no debug button unless asked";
}

TEST_F(UITargetTest, DebugButtonSitsBelowTheMiddleAndCompletesTheLevelOnce) {
    Panel(64, true);
    engine::GameObject* button = view->TestButton();
    ASSERT_NE(button, nullptr);
    // The button hangs on the canvas itself and not on the panel, so its place does not depend on
    // the panel's rectangle.
    EXPECT_EQ(&button->transform().Parent()->gameObject(), &canvas->gameObject());
    EXPECT_EQ(button->GetComponentInChildren<engine::UIText>()->text, "Пройти уровень");
    // On the 1080 x 1920 canvas: 200 x 80, centred, its top 500 units below the middle (960).
    engine::Vector2 corners[4];
    button->GetComponent<engine::RectTransform>()->GetCanvasCorners(corners);
    // Corner 0 is the lower left and corner 2 the upper right, with y growing upwards. Across, 540
    // - 100 = 440 and 540 + 100 = 640; the top is 960 - 500 = 460 and the bottom 460 - 80 = 380.
    EXPECT_EQ(corners[0], engine::Vector2(440, 380));
    EXPECT_EQ(corners[2], engine::Vector2(640, 460));

    // Screen y counts from the top: 270 * 2 = 540 and (960 - 750) * 2 = 420, the centre of the
    // button.
    const engine::Vector2 onButton{270, 750};  // screen pixels: canvas (540, 420)
    Tap(onButton);
    EXPECT_TRUE(target->isCompleteCalled);
    EXPECT_TRUE(GameManager::IsGameStopped);
    EXPECT_EQ(LevelTarget::CurrentLevel(), 1);
    Tap(onButton);
    EXPECT_EQ(LevelTarget::CurrentLevel(), 1) << "a second press does not skip a level";

    // The flag is followed while the game runs: clearing it hides the button, and setting it again
    // shows the same object.
    view->test = false;
    world.Step(1.0f / 60);
    EXPECT_FALSE(button->activeSelf());
    view->test = true;
    world.Step(1.0f / 60);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(view->TestButton(), button) << "shown again, not built twice";
}

}  // namespace
}  // namespace game
