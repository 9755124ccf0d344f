/*
 * Drives a fade, a move and a fill tween through whole frames while the game's time is stopped,
 * then destroys the target of a colour tween that is still running. The fixture's world carries
 * its state from the first half of the test into the second.
 */
#include <gtest/gtest.h>

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"

#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing_ui {
namespace {

using UiTweensTest = UiFixture;

TEST_F(UiTweensTest, ShortcutsAnimateUiValuesAndDieWithTheirTarget) {
    RectTransform* panel = Rect("Panel", {0, 500}, {400, 400});
    auto* group = panel->gameObject().AddComponent<CanvasGroup>();
    group->alpha = 0;
    Image* fill = AddImage("Fill", {}, {100, 100}, &panel->transform());
    fill->type = Image::Type::Filled;

    // A window opening while the game is stopped: both on real time.
    world.time().timeScale = 0;
    UiTweens::DoFade(*group, 1, 0.5f).SetUpdate(true);
    UiTweens::DoAnchorPosY(*panel, 0, 0.5f).SetUpdate(true).SetEase(Ease::OutCubic);
    UiTweens::DoFillAmount(*fill, 0, 0.5f).SetUpdate(true).SetEase(Ease::Linear);
    // Fifteen frames are half of the 0.5 s, so the linear fill stands at 0.5; twenty more carry
    // all three tweens past their end.
    Frame(15);
    EXPECT_GT(group->alpha, 0.3f);
    EXPECT_LT(group->alpha, 1);
    EXPECT_NEAR(fill->fillAmount, 0.5f, 0.02f);
    Frame(20);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FLOAT_EQ(panel->anchoredPosition.y, 0);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0);

    world.time().timeScale = 1;
    UiTweens::DoColor(*fill, Color(1, 0, 0), 1);
    EXPECT_TRUE(Tweens::IsTweening(*fill));
    world.Destroy(&fill->gameObject());
    Frame(2);
    EXPECT_EQ(Tweens::KillTweensOf(*group), 0) << "finished tweens are gone";
}

}  // namespace
}  // namespace engine::testing_ui
