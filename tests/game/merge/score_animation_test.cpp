/*
 * Follows score pop-ups frame by frame at 60 steps a second. The first suite launches them
 * directly through a ScoreAnimationsControl and checks their text, motion, fade and reuse from the
 * control's pool. The second lays a chain, wires it with the level's own merge visuals and samples
 * the control's pop-ups while a cascade of merges runs. A pop-up that has finished is switched off
 * rather than destroyed, so pointers to it stay readable and a later launch can hand out the same
 * object.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "game/chain/ball.h"
#include "game/merge/merge_effect_templates.h"
#include "game/merge/score_animation.h"
#include "game/merge/score_animations_control.h"
#include "scenes/merge_visuals_wiring.h"

#include "tests/game/chain/chain_fixture.h"

namespace game {
namespace {

const engine::Color kSixteen = engine::Color::Hex(0x22aa44);
const engine::Color kThirtyTwo = engine::Color::Hex(0xaa22cc);

struct ScoreAnimationTest : ::testing::Test {
    engine::World world;
    ScoreAnimationsControl* control = nullptr;

    void SetUp() override {
        control = world.CreateObject("Score Animations")->AddComponent<ScoreAnimationsControl>();
        control->scoreAnimationTemplate = MergeEffectTemplates::ScorePopup();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(1.0f / 60.0f);
    }
    static float Alpha(ScoreAnimation* a) { return a->score->color.a; }
};

TEST_F(ScoreAnimationTest, APopUpReadsPlusTheValueRisesBrightensFadesAndFreesItself) {
    ScoreAnimation* a = control->Launch(kThirtyTwo, 32, {1, 2});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->score->text, "+32");
    // The text starts out mostly transparent, so alpha is set to 1 before comparing; only red,
    // green and blue have to match.
    EXPECT_EQ(a->score->color.WithAlpha(1), kThirtyTwo);
    EXPECT_EQ(a->particle->startColor, kThirtyTwo);
    EXPECT_TRUE(a->particle->isPlaying());
    EXPECT_NEAR(a->transform().Position().y, 2, 0.01f);
    EXPECT_NEAR(a->transform().localScale.x, 0.1f, 1e-3f);
    EXPECT_NEAR(Alpha(a), 0.2f, 1e-4f) << "from 0.2";

    // Full opacity after about 0.16 s, then gone about 0.2 s later, risen and grown.
    float peak = 0, lastY = 2;
    int frames = 0;
    // The pop-up ends the loop by switching itself off. The cap of 120 frames, 2 seconds, turns
    // one that never ends into a failed check instead of a hang.
    while (a->gameObject().activeSelf() && frames < 120) {
        Frames(1);
        ++frames;
        peak = std::max(peak, Alpha(a));
        EXPECT_GE(a->transform().Position().y, lastY);
        lastY = a->transform().Position().y;
    }
    EXPECT_FLOAT_EQ(peak, 1);
    // 0.36 s is 21.6 frames, and the tolerance is 3 frames, so any run of 19 to 24 frames passes.
    EXPECT_NEAR(frames / 60.0f, 0.16f + 0.2f, 3.0f / 60) << "frames " << frames;
    EXPECT_GT(lastY, 2.5f);
    EXPECT_GT(a->transform().localScale.x, 0.11f);
    EXPECT_FLOAT_EQ(Alpha(a), 0);
    EXPECT_EQ(a->transform().Position().x, 1);
}

TEST_F(ScoreAnimationTest, QuickMergesTakeTwoPopUpsAndALaterOneReusesTheFirst) {
    ScoreAnimation* first = control->Launch(kSixteen, 16);
    // Three frames are 0.05 s, well inside the life of about 0.36 s, so the first pop-up is still
    // busy and the second launch needs another one.
    Frames(3);
    ScoreAnimation* second = control->Launch(kThirtyTwo, 32);
    ASSERT_NE(first, second);
    EXPECT_EQ(control->scoreAnimations.size(), 2u);
    EXPECT_EQ(first->transform().Parent(), &control->transform());
    // One second is enough for both pop-ups to finish and become free again.
    Frames(60);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_FALSE(second->gameObject().activeSelf());

    ScoreAnimation* third = control->Launch(kSixteen, 64, {0, -3});
    EXPECT_EQ(third, first) << "the pool's first free pop-up";
    EXPECT_EQ(control->scoreAnimations.size(), 2u);
    EXPECT_EQ(third->score->text, "+64");
    // The previous use left this pop-up at alpha 0, higher up and enlarged, so these checks show
    // that a launch resets opacity, position and scale.
    EXPECT_NEAR(Alpha(third), 0.25f, 0.05f) << "starts over from 0.2, brightening";
    EXPECT_NEAR(third->transform().Position().y, -3, 0.01f);
    EXPECT_NEAR(third->transform().localScale.x, 0.1f, 1e-3f);

    // A pop-up someone else destroyed is never handed out again.
    world.Destroy(&second->gameObject());
    // These frames also let the third launch, which runs on the first pop-up, finish. That makes
    // the first pop-up free again, while the destroyed second one must be skipped.
    Frames(60);
    ScoreAnimation* fourth = control->Launch(kSixteen, 8);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(fourth, first);
}

TEST_F(ScoreAnimationTest, WithoutATemplateNothingShows) {
    // An empty template is a valid state: a launch returns null, and the world can still be
    // stepped afterwards.
    control->scoreAnimationTemplate = {};
    EXPECT_EQ(control->Launch(kSixteen, 16), nullptr);
    Frames(2);
}

/// The level's wiring on a chain: scoring merges show their pop-ups at the merge.
class ScorePopupInChainTest : public testing::ChainFixture {};

TEST_F(ScorePopupInChainTest, EachScoringMergeOfACascadeShowsItsValueAtTheMerge) {
    config.Digits.AllDigits = {{4, engine::Color::Hex(0x3366ff), engine::Color::White()},
                               {8, engine::Color::Hex(0xff8800), engine::Color::White()},
                               {16, kSixteen, engine::Color::White()},
                               {32, kThirtyTwo, engine::Color::White()}};
    config.General.MaxBalls = 0;
    config.General.BallSpeed = 0;
    Build(10);
    // Each ball gets a sprite renderer under its first child, and the ball's Renderer is pointed
    // at it. The template has to be in place before the balls are laid.
    chain->BallTemplate = engine::Template("Ball", [this](engine::World& w) {
        engine::GameObject* root = MakeBall(w);
        auto* body = w.CreateObject("Body", root->transform().GetChild(0))
                         ->AddComponent<engine::SpriteRenderer>();
        root->GetComponent<Ball>()->Renderer.Reset(body);
        return root;
    });
    scenes::WireMergeVisuals(world, *chain);
    auto* control = world.Find("Score Animations")->GetComponent<ScoreAnimationsControl>();
    Frames(1);
    Lay({16, 8, 4}, 0.3f);
    // The new 8 lands next to the other 8, giving 16, 8, 8, 4. The two 8s make 16, which meets the
    // 16 at the head and makes 32, so two scoring merges follow from one insertion.
    chain->Insert(false, 2, NewBall(8));

    // Holds each text once, with the position at the first frame it was seen active, so the order
    // is the order of appearance. Texts are compared rather than pointers because a pooled pop-up
    // can come back with another value.
    std::vector<std::pair<std::string, engine::Vector3>> seen;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        for (const auto& ref : control->scoreAnimations) {
            ScoreAnimation* a = ref.Get();
            std::string text = a->score->text;
            bool known = false;
            for (const auto& s : seen)
                known = known || s.first == text;
            if (a->gameObject().activeSelf() && !known) {
                seen.emplace_back(text, a->transform().Position());
                EXPECT_EQ(a->score->color.WithAlpha(1), text == "+16" ? kSixteen : kThirtyTwo);
            }
        }
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, "+16");
    EXPECT_EQ(seen[1].first, "+32");
    // Above the merged ball (the head, where both merges ended up), not at a fixed point.
    engine::Vector3 head = chain->Objects[0]->transform().Position();
    // The position was sampled when +32 first showed, and the head is read at the end of the run,
    // hence the small tolerance in x. In y the pop-up only has to lie above the head by less than
    // 1.5.
    EXPECT_NEAR(seen[1].second.x, head.x, 0.05f);
    EXPECT_GT(seen[1].second.y, head.y);
    EXPECT_LT(seen[1].second.y, head.y + 1.5f);
}

}  // namespace
}  // namespace game
