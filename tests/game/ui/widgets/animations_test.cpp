// Fades and press and idle animations: what each leaves behind, on real time.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/bonus/bonus_button_animate.h"
#include "game/ui/widgets/button_scale.h"
#include "game/ui/widgets/canvas_group_fade.h"
#include "game/ui/widgets/fader.h"
#include "game/ui/widgets/on_enable_faid_out.h"
#include "game/ui/widgets/rotator.h"
#include "game/ui/widgets/scale_animation.h"
#include "game/ui/widgets/shake_button.h"
#include "game/ui/widgets/tween_appear.h"

#include "tests/game/economy/economy_fixture.h"

namespace game {
namespace {

// Every animation here plays inside windows, which stop game time.
struct AnimationsTest : EconomyFixture {
    // Zeroes only game time. Frames are still stepped afterwards, so an animation that ran on game
    // time would stand still and miss its end value. Called after Run, once the scene is up.
    void Stopped() { world->time().timeScale = 0; }
};

TEST_F(AnimationsTest, FaderHidesAndShowsWithTapsAndActivityFollowing) {
    auto* group = Add<engine::CanvasGroup>("Panel");
    auto* fader = group->gameObject().AddComponent<Fader>();
    fader->group.Reset(group);
    Run();
    Stopped();
    fader->Hide();
    EXPECT_FALSE(group->blocksRaycasts) << "a hiding panel takes no taps";
    EXPECT_TRUE(group->gameObject().activeSelf()) << "the fade is seen through";
    // The object is switched off only when the fade has ended, since an inactive panel could not
    // show it.
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->gameObject().activeSelf());

    fader->Appear();
    // Appear has to switch the object on and give taps back before the fade begins, not at its
    // end.
    EXPECT_TRUE(group->gameObject().activeSelf());
    EXPECT_TRUE(group->blocksRaycasts);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(group->alpha, 1);

    // From here on a hidden panel stays active, so the object's activity no longer tells whether
    // it is shown.
    fader->withoutDeactivating = true;
    fader->HideImmediate();
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_TRUE(group->gameObject().activeSelf());
    fader->AppearImmediate();
    EXPECT_FLOAT_EQ(group->alpha, 1);
    // True means hide: the opacity goes from 1 back to 0.
    fader->Fade(true);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(group->alpha, 0);
}

TEST_F(AnimationsTest, GroupFadesEndWhereTheyAreAskedTo) {
    auto* group = Add<engine::CanvasGroup>("Panel");
    auto* fade = group->gameObject().AddComponent<CanvasGroupFade>();
    fade->group.Reset(group);
    auto* appear = group->gameObject().AddComponent<TweenAppear>();
    appear->group.Reset(group);
    Run();
    Stopped();
    fade->Hide();
    Frames(3);
    fade->Show();  // turns round where the hide had got to
    // Read before another frame runs: Show must go on from the opacity reached after three frames,
    // not restart from 0.
    EXPECT_GT(group->alpha, 0.5f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    // A second component works on the same group, started only after the first fade has ended.
    appear->Disappear();
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    appear->Appear();
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(group->alpha, 1);
}

TEST_F(AnimationsTest, APanelFadesInEachTimeItShows) {
    auto* group = Add<engine::CanvasGroup>("Panel");
    auto* in = group->gameObject().AddComponent<OnEnableFaidOut>();
    in->group.Reset(group);
    Run();
    Stopped();
    // Run twice to show that the fade belongs to every enable. Opacity must be 0 before the first
    // frame, or the full panel would flash.
    for (int i = 0; i < 2; ++i) {
        group->gameObject().SetActive(false);
        group->gameObject().SetActive(true);
        EXPECT_FLOAT_EQ(group->alpha, 0);
        Seconds(0.4f);
        EXPECT_FLOAT_EQ(group->alpha, 1);
    }
}

TEST_F(AnimationsTest, PulsesStayInTheirRangeAndStopAtRest) {
    auto* scale = Add<ButtonScale>("Breathing");
    auto* pulse = Add<ScaleAnimation>("Pulse");
    auto* bonus = Add<BonusButtonAnimate>("Bonus X5 Button");
    Run();
    Stopped();
    // Only this one is started by hand; the other two move without a call.
    pulse->Play();
    float lowest = 1, highest = 1;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        // Keeps the extremes over 120 frames, so going beyond the range would show as well as
        // falling short. Sampling once a frame can miss the exact peak, hence the tolerance below.
        lowest = std::min(lowest, scale->transform().localScale.x);
        highest = std::max(highest, bonus->transform().localScale.x);
    }
    EXPECT_NEAR(lowest, 0.9f, 0.01f);
    EXPECT_NEAR(highest, 1.1f, 0.01f);
    EXPECT_LT(pulse->transform().localScale.x, 1.0f);
    scale->Stop();
    pulse->Stop();
    // More frames after stopping show that the scale stays at rest, compared exactly with one.
    Frames(10);
    EXPECT_EQ(scale->transform().localScale, engine::Vector3::One());
    EXPECT_EQ(pulse->transform().localScale, engine::Vector3::One());
    EXPECT_FALSE(pulse->IsPlaying());
}

TEST_F(AnimationsTest, APunchNeverShrinksTheButtonAndEndsAtRest) {
    for (float t = 0; t <= 1.0f; t += 0.01f)
        EXPECT_GE(ShakeButton::Punch(t, 0.2f, 6), 1.0f) << t;
    // Checked apart from the loop, where adding 0.01 in floats may not land exactly on 1.
    EXPECT_FLOAT_EQ(ShakeButton::Punch(1, 0.2f, 6), 1.0f);
    // Early in the punch the scale is already up by more than half of the 0.2 asked for.
    EXPECT_GT(ShakeButton::Punch(0.08f, 0.2f, 6), 1.1f);
}

TEST_F(AnimationsTest, TheRotatorTurnsOnceAPeriodWhileEnabled) {
    auto* rotator = Add<Rotator>("Spinner");
    rotator->one360Duration = 0.5f;
    Run();
    Stopped();
    Seconds(1.0f);
    // One second at half a second a turn is two turns, 720 degrees, so the angle is not wrapped at
    // 360. At sixty frames a second a frame turns 12 degrees, which the tolerance of 15 covers.
    EXPECT_NEAR(rotator->transform().localRotation, 720, 15);
    rotator->SetEnabled(false);
    // Disabling must freeze the angle where it is, not reset it.
    float at = rotator->transform().localRotation;
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(rotator->transform().localRotation, at);
}

}  // namespace
}  // namespace game
