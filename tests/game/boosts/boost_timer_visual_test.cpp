/*
 * Drives a ball's countdown label through a bare world stepped at 60 frames per second. The
 * fixture places a ball and its picture, links them, and gives the timer a template that builds a
 * label from a text and an icon. Launching makes one label, which the test follows frame by frame
 * until it is gone. The last test works on a lone label and its opacity.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "game/boosts/boost_timer_visual.h"
#include "game/boosts/timer_visual.h"
#include "game/chain/link_object_with_point.h"

namespace game {
namespace {

struct BoostTimerVisualTest : ::testing::Test {
    engine::World world;
    BoostTimerVisual* timer = nullptr;

    void SetUp() override {
        auto* ball = world.CreateObject("Ball");
        ball->transform().SetPosition({1, 2, 0});
        auto* picture = world.CreateObject("Visual");
        picture->transform().SetPosition({1, 2, 0});
        auto* link = ball->AddComponent<LinkObjectWithPoint>();
        link->LinkPoint.Reset(ball);
        link->VisualObject.Reset(picture);
        timer = ball->AddComponent<BoostTimerVisual>();
        timer->moveDistance = 1;
        // Timers() counts TimerVisual components, so each label built here adds exactly one to the
        // count.
        timer->timerVisualTemplate = engine::Template("Timer", [](engine::World& w) {
            auto* o = w.CreateObject("Boost Timer");
            auto* v = o->AddComponent<TimerVisual>();
            v->timerText.Reset(
                w.CreateObject("Text", &o->transform())->AddComponent<engine::TextRenderer>());
            v->timerIcon.Reset(
                w.CreateObject("Icon", &o->transform())->AddComponent<engine::SpriteRenderer>());
            return o;
        });
        world.Step(1.0f / 60.0f);
    }
    int Timers() const { return static_cast<int>(world.FindObjectsOfType<TimerVisual>().size()); }
};

TEST_F(BoostTimerVisualTest, CountsDownWhileRisingAndFadingThenGoes) {
    timer->SetIcon(engine::Sprite("slow"));
    // Icon and time are set before Launch, because the label must already show both before another
    // frame runs.
    timer->SetTime(5);
    timer->Launch();
    timer->Launch();  // once per ball
    ASSERT_EQ(Timers(), 1);
    TimerVisual* v = timer->Visual();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->timerText->text, "5 sec");
    EXPECT_EQ(v->timerIcon->sprite.name, "slow");
    std::set<std::string> shown;
    float lastY = v->transform().Position().y;
    float lastAlpha = 1;
    // 5 s is 300 frames. Stopping after 298 keeps the label alive for the checks below the loop,
    // and the 4 frames after them cross its end.
    for (int frame = 0; frame < 5 * 60 - 2; ++frame) {
        world.Step(1.0f / 60.0f);
        shown.insert(v->timerText->text);
        // Neither comparison is strict: a frame in which the label stands still or keeps its
        // opacity passes, and only a step down or a brightening fails.
        ASSERT_GE(v->transform().Position().y, lastY) << "rising";
        ASSERT_LE(v->alpha(), lastAlpha) << "fading";
        lastY = v->transform().Position().y;
        lastAlpha = v->alpha();
    }
    EXPECT_EQ(shown, (std::set<std::string>{"5 sec", "4 sec", "3 sec", "2 sec", "1 sec", "0 sec"}));
    EXPECT_NEAR(v->transform().localScale.x, 0.6f, 1e-4f);
    // The ball stands at y = 2 and moveDistance is 1, so the label tops out at 3; the tolerance
    // covers the two frames still to run.
    EXPECT_NEAR(lastY, 3, 0.01f);
    EXPECT_FLOAT_EQ(v->timerText->color.a, v->alpha()) << "the text fades with it";
    for (int frame = 0; frame < 4; ++frame)
        world.Step(1.0f / 60.0f);
    EXPECT_EQ(Timers(), 0) << "gone at the end";
}

TEST_F(BoostTimerVisualTest, NoDurationNoTimer) {
    timer->Launch();  // the union: 0 seconds
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(Timers(), 0);
    EXPECT_FALSE(timer->WasLaunched());
}

TEST(TimerVisualTest, AlphaIsClampedAndAppliedToEveryPart) {
    engine::World world;
    auto* o = world.CreateObject("Timer");
    auto* v = o->AddComponent<TimerVisual>();
    auto* shine = o->AddComponent<engine::SpriteRenderer>();
    shine->color = engine::Color(1, 0.5f, 0.2f, 1);
    // The text and icon references stay unset, so SetAlpha runs here on a label with parts
    // missing.
    v->timerShine.Reset(shine);
    v->SetAlpha(1.7f);
    EXPECT_EQ(v->alpha(), 1);
    v->SetAlpha(-0.2f);
    EXPECT_EQ(v->alpha(), 0);
    v->SetAlpha(0.25f);
    EXPECT_EQ(shine->color, engine::Color(1, 0.5f, 0.2f, 0.25f)) << "only the opacity changes";
}

}  // namespace
}  // namespace game
