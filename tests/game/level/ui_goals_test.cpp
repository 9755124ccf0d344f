/*
 * Follows a level's list of goals from the moment it is shown to the end window after a loss or a
 * win. The fixture builds a LevelTarget with three ball values and a UIGoals with four slots, then
 * runs one frame. Tests report a built ball by raising GameManager::OnNewBallValueGet and read the
 * result from the slots. The end window is given the same target and the same goals view, so it
 * has to agree with what was built in play.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/chain/game_config.h"
#include "game/level/game_manager.h"
#include "game/level/level_target.h"
#include "game/level/ui_goals.h"
#include "game/ui/end_window_content.h"
#include "game/ui/localization/localized_text.h"
#include "game/ui/window.h"

namespace game {
namespace {

// The world holds pointers into this fixture, such as &config, so the fixture owns everything the
// components use. The store is declared before the world and therefore outlives it.
struct GoalsTest : ::testing::Test {
    engine::MemoryPreferencesStore store;
    engine::World world;
    GameConfig config;
    LevelTarget* level = nullptr;
    UIGoals* goals = nullptr;

    void SetUp() override {
        engine::Prefs::SetStore(&store);
        // Colours exist for 256 and 512 only; the third goal, 1024, has no entry, yet its number
        // must still be shown.
        config.Digits.AllDigits = {{256, engine::Color::Hex(0x112233), engine::Color::White()},
                                   {512, engine::Color::Hex(0x445566), engine::Color::White()}};
        level = world.CreateObject("Level")->AddComponent<LevelTarget>();
        LevelParams p;
        p.TargetBallsValues = {256, 512, 1024};
        level->levels = {p};
        goals = world.CreateObject("Goals")->AddComponent<UIGoals>();
        goals->target.Reset(level);
        goals->config = &config;
        goals->spacing = 100;
        // One slot more than there are goals, so that hiding a spare one is tested too.
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* o = world.CreateObject("Goal");
            UIGoals::Slot s;
            s.root.Reset(o->AddComponent<engine::RectTransform>());
            s.ball.Reset(o->AddComponent<engine::Image>());
            s.value.Reset(
                world.CreateObject("Value", &o->transform())->AddComponent<engine::UIText>());
            s.check.Reset(world.CreateObject("Check", &o->transform()));
            s.group.Reset(o->AddComponent<engine::CanvasGroup>());
            goals->slots.push_back(s);
        }
        // The tests start from a view that has already run one frame.
        world.Step(1.0f / 60);
    }
    // The store is a member of the fixture, so the global pointer to it must be cleared before the
    // fixture is destroyed.
    void TearDown() override { engine::Prefs::SetStore(nullptr); }

    // Gives one flag per slot, true only if both the slot and its check mark are active. A hidden
    // spare slot therefore reads false whatever its check mark's own state is.
    std::vector<bool> Checks() {
        std::vector<bool> out;
        for (auto& s : goals->slots)
            out.push_back(s.root.Get()->gameObject().activeSelf() && s.check.Get()->activeSelf());
        return out;
    }
};

// With a spacing of 100, three shown goals span 200 units, which puts the first at -100; the spare
// slot must not shift the centre.
TEST_F(GoalsTest, EveryGoalIsShownWithItsStateAsTheLevelIsPlayed) {
    EXPECT_EQ(goals->ShownCount(), 3);
    EXPECT_FALSE(goals->slots[3].root.Get()->gameObject().activeSelf()) << "a spare slot";
    EXPECT_EQ(goals->slots[0].value.Get()->text, "256");
    EXPECT_EQ(goals->slots[2].value.Get()->text, "1024");
    EXPECT_EQ(goals->slots[1].ball.Get()->color, engine::Color::Hex(0x445566));
    // Centred: -100, 0, 100.
    EXPECT_FLOAT_EQ(goals->slots[0].root.Get()->anchoredPosition.x, -100);
    EXPECT_FLOAT_EQ(goals->slots[1].root.Get()->anchoredPosition.x, 0);
    EXPECT_EQ(Checks(), (std::vector<bool>{false, false, false, false}));

    // Goals are matched by value and not by order: 512 ticks slot 1 while slot 0 stays unbuilt and
    // dimmed.
    GameManager::OnNewBallValueGet.Raise(512);  // the second goal first
    world.Step(1.0f / 60);
    EXPECT_EQ(Checks(), (std::vector<bool>{false, true, false, false}));
    EXPECT_FLOAT_EQ(goals->slots[0].group.Get()->alpha, goals->unbuiltAlpha);
    EXPECT_FLOAT_EQ(goals->slots[1].group.Get()->alpha, 1);
}

TEST_F(GoalsTest, AfterALossTheEndWindowShowsTheFirstGoalNotBuilt) {
    auto* windowObj = world.CreateObject("End Window");
    auto* window = windowObj->AddComponent<Window>();
    auto* content = windowObj->AddComponent<EndWindowContent>();
    auto* title = world.CreateObject("Title", &windowObj->transform());
    title->AddComponent<engine::UIText>();
    content->window.Reset(window);
    content->target.Reset(level);
    content->config = &config;
    content->title.Reset(title->AddComponent<LocalizedText>());
    auto* missed = world.CreateObject("Missed");
    auto* missedValue = world.CreateObject("Value")->AddComponent<engine::UIText>();
    content->missedGoal.Reset(missed);
    content->missedValue.Reset(missedValue);
    auto* next = world.CreateObject("Next");
    auto* retry = world.CreateObject("Retry");
    content->nextButton.Reset(next);
    content->retryButton.Reset(retry);
    content->goals.Reset(goals);

    // No frame runs from here to the checks below, so the texts, buttons and ticks must be up to
    // date as soon as Show returns.
    GameManager::OnNewBallValueGet.Raise(256);  // the first goal was built
    content->Show(false);
    EXPECT_EQ(missedValue->text, "512") << "not the goal already built";
    EXPECT_TRUE(missed->activeSelf());
    EXPECT_EQ(content->title.Get()->key, EndWindowContent::kLostKey);
    EXPECT_FALSE(next->activeSelf());
    EXPECT_TRUE(retry->activeSelf());
    EXPECT_EQ(Checks(), (std::vector<bool>{true, false, false, false}));
    EXPECT_TRUE(window->IsOpen());

    // The same window is reused for a win. 512 and 1024 are still not built, so the missed goal
    // must be hidden because of the result passed to Show, not because the list is complete.
    window->Close();
    content->Show(true);
    EXPECT_FALSE(missed->activeSelf());
    EXPECT_TRUE(next->activeSelf());
    EXPECT_EQ(content->title.Get()->key, EndWindowContent::kWonKey);
}

}  // namespace
}  // namespace game
