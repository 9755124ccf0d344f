/*
 * Exercises a decline button that stays invisible and dead to clicks for a delay, fades in, and
 * wakes up once the fade is complete. Build puts the button into the fixture's world and fills the
 * pointers the tests read, so it has to run before anything else. Seconds then steps that world
 * frame by frame, and the tests look at alpha and interactable between the stretches.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "game/level/no_thanks.h"

namespace game {
namespace {

struct NoThanksTest : ::testing::Test {
    engine::World world;
    engine::Button* button = nullptr;
    engine::CanvasGroup* group = nullptr;

    // The decline button as a scene has it: invisible and not clickable at first.
    NoThanks* Build(bool withGroup) {
        world.BeginBuild();
        engine::GameObject* o = world.CreateObject("No Thanks");
        button = o->AddComponent<engine::Button>();
        button->interactable = false;
        auto* n = o->AddComponent<NoThanks>();
        n->btn = button;
        if (withGroup) {
            group = o->AddComponent<engine::CanvasGroup>();
            group->alpha = 0;
            n->group = group;
        }
        world.EndBuild();
        return n;
    }
    // Converts to whole frames, rounding to the nearest: 1.4 gives 84 frames, 0.25 gives 15.
    void Seconds(float s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i)
            world.Step(1.0f / 60);
    }
};

TEST_F(NoThanksTest, FadesInAfterTheDelayAndOnlyThenTakesClicks) {
    Build(true);
    Seconds(1.4f);
    EXPECT_EQ(group->alpha, 0) << "still waiting";
    EXPECT_FALSE(button->interactable);
    // 84 + 15 = 99 frames, or 1.65 seconds, lands inside the fade; 15 more make 1.9 seconds and
    // land after it.
    Seconds(0.25f);
    EXPECT_GT(group->alpha, 0);
    EXPECT_LT(group->alpha, 1);
    EXPECT_FALSE(button->interactable) << "not while fading";
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_TRUE(button->interactable);
}

TEST_F(NoThanksTest, WaitsOnGameTimeUnlessToldToUseRealTime) {
    Build(true);
    world.time().timeScale = 0;  // a window is open
    Seconds(5);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(button->interactable);
    world.time().timeScale = 1;
    Seconds(2);
    EXPECT_TRUE(button->interactable);

    // A second Build repoints button and group at the new object, so the checks below no longer
    // read the first one.
    Build(true)->realTime = true;  // set before its first frame, as scene data would be
    world.time().timeScale = 0;
    Seconds(2);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_TRUE(button->interactable);
}

TEST_F(NoThanksTest, WithoutAGroupTheButtonStillWakesUpOnTime) {
    Build(false);
    Seconds(1.7f);
    EXPECT_FALSE(button->interactable);
    Seconds(0.2f);
    EXPECT_TRUE(button->interactable);
}

}  // namespace
}  // namespace game
