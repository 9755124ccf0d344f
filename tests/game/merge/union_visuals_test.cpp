/*
 * Drives the two effects that play when a boost merges a group, one that spins slices and one that
 * glides rings of balls into the target. Most tests use free-standing balls: the fixture's Launch
 * starts an effect with a middle and an end callback, and Frames steps the world and then performs
 * the collapse that the middle queued, standing in for the chain. Counters, a journal and a
 * running clock record when each signal came. One table test destroys the effect or a ball at
 * every stage, and the last suite runs both effects through a real chain.
 */
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "game/boosts/radial_sprite.h"
#include "game/chain/ball.h"
#include "game/chain/game_config.h"
#include "game/merge/boost_union_visual.h"
#include "game/merge/merge_effect_templates.h"
#include "game/merge/rotation_union_visual.h"
#include "game/merge/shine_sprite.h"
#include "scenes/merge_visuals_wiring.h"

#include "tests/game/chain/chain_fixture.h"

namespace game {
namespace {

// One simulation step. Time tolerances below are multiples of it, since a signal can only arrive
// on a frame boundary.
constexpr float kFrame = 1.0f / 60.0f;
const engine::Color kBoost = engine::Color::Hex(0xffd000);
const engine::Color kFour = engine::Color::Hex(0x3366ff);
const engine::Color kSixteen = engine::Color::Hex(0x22aa44);
// The outline is partly transparent on purpose of the checks: an effect that restored it to 1
// instead of its earlier alpha would be noticed.
constexpr float kOutline = 0.35f;

void FillDigits(GameConfig& config) {
    config.Digits.AllDigits = {{1, kBoost, engine::Color::White()},
                               {2, engine::Color::Hex(0x999999), engine::Color::White()},
                               {4, kFour, engine::Color::White()},
                               {16, kSixteen, engine::Color::White()}};
}

/// A ball's picture as the game builds it: glow, body, icon and an outlined number.
void AddPicture(engine::World& w, engine::Transform& visual, Ball& ball) {
    auto* glow = w.CreateObject("Glow", &visual)->AddComponent<engine::SpriteRenderer>();
    auto* body = w.CreateObject("Body", &visual)->AddComponent<engine::SpriteRenderer>();
    body->size = {0.48f, 0.48f};
    auto* icon = w.CreateObject("Icon", &visual)->AddComponent<engine::SpriteRenderer>();
    icon->sprite = engine::Sprite("ring");
    auto* textObj = w.CreateObject("Text", &visual);
    // The number sits on its own scaled child, so its scale does not touch the body, whose scale
    // the rings effect changes.
    textObj->transform().localScale = {0.4f, 0.4f, 0.4f};
    auto* text = textObj->AddComponent<engine::TextRenderer>();
    text->outlineColor = engine::Color(0, 0, 0, kOutline);
    ball.Renderer.Reset(body);
    ball.Glow.Reset(glow);
    ball.Icon.Reset(icon);
    ball.Text.Reset(text);
}

enum class Effect { Rotation, Rings };

// Holds the balls of the current launch, the running effect and a record of its signals. Tests
// that launch more than once have to clear the group themselves, because Launch appends to it.
struct UnionVisualsTest : ::testing::Test {
    engine::World world;
    GameConfig config;
    std::vector<Ball*> group;
    // Weak, because the effect's object can be destroyed while a test still refers to it;
    // Rotation() and Rings() then return null.
    engine::WeakRef<engine::GameObject> fxObject;
    // Keeps the order of the signals, which the two counters cannot show.
    std::vector<std::string> journal;
    int middles = 0;
    int ends = 0;
    // The clock moves on after each step, so a callback fired during a step reads the time at
    // which that step began: 0 in the first frame, 9/60 = 0.15 s in the tenth. A value of -1 means
    // the signal has not come.
    float middleAt = -1, endAt = -1, now = 0;
    // Filled by the middle callback and emptied by Frames once the step is over. It is a single
    // slot, so a second middle in the same step would replace the first.
    std::function<void()> collapse;

    void SetUp() override { FillDigits(config); }

    Ball* MakeBall(engine::Vector3 at, std::int32_t value) {
        auto* root = world.CreateObject("Ball");
        root->transform().localPosition = at;
        auto* visual = world.CreateObject("Visual", &root->transform());
        auto* ball = root->AddComponent<Ball>();
        ball->Config = &config;
        ball->takesFirstValue = false;
        AddPicture(world, visual->transform(), *ball);
        // The value is written last, after the config and the picture, so that there is a colour
        // table to look it up in and renderers to show it on.
        ball->SetCurrentValue(value);
        return ball;
    }

    /// Launches the effect on `values` laid left to right; the middle does what the chain
    /// does: removes the others and writes `result` on the target.
    void Launch(Effect effect, const std::vector<std::int32_t>& values, int target,
                std::int32_t result) {
        // Balls stand 0.5 apart from x = 0, so five of them lie at 0, 0.5, 1, 1.5 and 2.
        for (std::size_t i = 0; i < values.size(); ++i)
            group.push_back(MakeBall({0.5f * static_cast<float>(i), 0, 0}, values[i]));
        engine::GameObject* o =
            world.Instantiate(effect == Effect::Rotation ? MergeEffectTemplates::RotationUnion()
                                                         : MergeEffectTemplates::Boost());
        fxObject.Reset(o);
        // The callbacks outlive this call, and balls may be destroyed before they run, so they
        // capture weak references instead of the pointers in the group.
        engine::WeakRef<Ball> t(group[static_cast<std::size_t>(target)]);
        std::vector<engine::WeakRef<Ball>> others;
        for (int i = 0; i < static_cast<int>(group.size()); ++i) {
            if (i != target) others.emplace_back(group[static_cast<std::size_t>(i)]);
        }
        o->GetComponent<IMergeAnimation>()->LaunchEffect(
            target, group,
            [this, t, others, result] {
                ++middles;
                middleAt = now;
                journal.push_back("middle");
                // The chain collapses the group at its next step, not inside the call, and
                // only while the target is still there.
                collapse = [this, t, others, result] {
                    // With the target gone nothing is collapsed, so the other balls stay in the
                    // world and can be checked for having their looks restored.
                    if (!t) return;
                    for (const auto& b : others) {
                        if (b) world.Destroy(&b->gameObject());
                    }
                    if (Ball* b = t.Get()) b->SetCurrentValue(result);
                };
            },
            [this] {
                ++ends;
                endAt = now;
                journal.push_back("end");
            });
    }

    RotationUnionVisual* Rotation() const {
        return fxObject ? fxObject->GetComponent<RotationUnionVisual>() : nullptr;
    }
    BoostUnionVisual* Rings() const {
        return fxObject ? fxObject->GetComponent<BoostUnionVisual>() : nullptr;
    }
    template <class T>
    int Count() const {
        return static_cast<int>(world.FindObjectsOfType<T>(true).size());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Step(kFrame);
            now += kFrame;
            // The slot is emptied before its function is called, so each collapse runs once. It
            // runs after Step has returned, outside the effect's own update.
            if (auto f = std::exchange(collapse, nullptr)) f();
        }
    }
    template <class F>
    bool FramesUntil(F done, int limit = 400) {
        // The condition is tested before each frame, so one that already holds costs no time.
        // After 400 frames, about 6.7 s, the result is false and the caller's assertion fails.
        for (int i = 0; i < limit && !done(); ++i)
            Frames(1);
        return done();
    }
    static void ExpectNumberShown(Ball* b, bool shown) {
        // Hiding a number means taking both the text and its outline to alpha 0; with the text
        // alone hidden, the outline would still be drawn.
        EXPECT_FLOAT_EQ(b->BallVisualText()->color.a, shown ? 1 : 0);
        EXPECT_FLOAT_EQ(b->BallVisualText()->outlineColor.a, shown ? kOutline : 0);
    }
};

TEST_F(UnionVisualsTest, RotationWhitensSwapsSpinsSlicesThenShines) {
    Launch(Effect::Rotation, {4, 1, 4, 2}, 1, 16);
    Ball* target = group[1];
    RotationUnionVisual* fx = Rotation();
    ExpectNumberShown(target, false);
    ExpectNumberShown(group[0], false);
    EXPECT_FALSE(target->BallVisualIcon()->sprite) << "the icon is cleared";

    ASSERT_TRUE(
        FramesUntil([&] { return fx->CurrentStage() == RotationUnionVisual::Stage::Rotate; }));
    EXPECT_NEAR(now, 0.15f, 2 * kFrame) << "the others whiten after half the highlight";
    EXPECT_EQ(target->BallRenderer()->color, engine::Color::White());
    // The target is index 1, so these are all the others. Their bodies and glows are only switched
    // off here; the balls themselves last until the middle lets the collapse destroy them.
    for (int i : {0, 2, 3}) {
        EXPECT_FALSE(group[i]->BallRenderer()->gameObject().activeSelf());
        EXPECT_FALSE(group[i]->Glow->gameObject().activeSelf());
    }
    // Four balls: two slices, 3.2 and 5.3 wide (in slice units), on the target's body.
    ASSERT_EQ(fx->radialSprites.size(), 2u);
    float widths[] = {3.2f, 5.3f};
    for (std::size_t i = 0; i < 2; ++i) {
        RadialSprite* s = fx->radialSprites[i].Get();
        EXPECT_EQ(s->transform().Position(), target->BallRenderer()->transform().Position());
        EXPECT_NEAR(s->renderer->size.x, widths[i] * s->widthScale, 1e-4f);
        EXPECT_EQ(s->renderer->sprite, s->baseSprite);
    }
    RadialSprite* slice = fx->radialSprites[0].Get();
    float turn0 = slice->transform().localRotation;
    // The turn runs from about 0.15 s to 1.15 s, one second. Twelve frames are 0.2 s and six more
    // make 0.3 s, so the slice's change at a quarter of the turn must fall between the two checks.
    Frames(12);
    EXPECT_FALSE(slice->Changed());
    Frames(6);
    EXPECT_TRUE(slice->Changed()) << "a quarter into the turn";
    EXPECT_EQ(slice->renderer->sprite, slice->transitionSprite);
    EXPECT_LT(slice->transform().localScale.x, 0.75f);

    ASSERT_TRUE(FramesUntil([&] { return middles > 0; }));
    EXPECT_NEAR(middleAt, 1.15f, 2 * kFrame);
    EXPECT_EQ(Count<ShineSprite>(), 1);
    // 450 is one and a quarter turns. The difference only comes out right because the angle is
    // kept running past 360 and is not wrapped.
    EXPECT_NEAR(slice->transform().localRotation - turn0, 450, 1e-2f);
    ShineSprite* shine = fx->shine.Get();
    ASSERT_NE(shine, nullptr);
    EXPECT_NEAR(shine->Renderer->color.a, 0.5f, 0.02f);
    ExpectNumberShown(target, true);
    // Half of the one-second shine. Its scale of 3 is midway between 1 and 5, and its alpha has
    // dropped from 0.5 to half of that.
    Frames(30);
    EXPECT_NEAR(shine->transform().localScale.x, 3, 0.15f) << "halfway to 5";
    EXPECT_NEAR(shine->Renderer->color.a, 0.25f, 0.02f);

    ASSERT_TRUE(FramesUntil([&] { return ends > 0; }));
    EXPECT_NEAR(endAt - middleAt, 1, 2 * kFrame);
    // One further frame lets the objects that the effect gave up disappear before they are
    // counted.
    Frames(1);
    EXPECT_EQ(Count<ShineSprite>(), 0);
    EXPECT_EQ(Count<RadialSprite>(), 0);
    EXPECT_EQ(target->BallRenderer()->color, kSixteen);
    EXPECT_EQ(journal, (std::vector<std::string>{"middle", "end"}));
}

TEST_F(UnionVisualsTest, TwoOrThreeBallsMakeOneSliceAndASecondLaunchSignalsAtOnce) {
    // Four balls made two slices above; groups of two and three both get just the 3.2 wide one.
    // The first effect is still running when the second is launched, and Rotation() then refers to
    // the newer.
    for (std::size_t n : {2u, 3u}) {
        group.clear();
        std::vector<std::int32_t> values(n, 4);
        values[0] = 1;
        Launch(Effect::Rotation, values, 0, 16);
        ASSERT_TRUE(FramesUntil(
            [&] { return Rotation()->CurrentStage() == RotationUnionVisual::Stage::Rotate; }));
        ASSERT_EQ(Rotation()->radialSprites.size(), 1u) << n << " balls";
        EXPECT_NEAR(Rotation()->radialSprites[0]->renderer->size.x,
                    3.2f * Rotation()->radialSprites[0]->widthScale, 1e-4f);
    }

    RotationUnionVisual* fx = Rotation();
    // Both launches of the loop add to the same counter, so 2 means that each of them has ended.
    ASSERT_TRUE(FramesUntil([&] { return ends == 2; }));
    // Adding 1 for the middle and 10 for the end tells the signals apart in one number: one of
    // each gives 11, while a repeated middle would give 12.
    int calls = 0;
    fx->LaunchEffect(
        0, {group[0]}, [&] { calls += 1; }, [&] { calls += 10; });
    EXPECT_EQ(calls, 11) << "used: middle and end at once, in that order";
    EXPECT_EQ(Count<RadialSprite>(), 0);
}

TEST_F(UnionVisualsTest, RingsGlideIntoThePulsingTargetWithABurstEach) {
    // Five balls around the boost: two rings, the outer one taking twice as long.
    Launch(Effect::Rings, {2, 4, 1, 4, 2}, 2, 16);
    BoostUnionVisual* fx = Rings();
    // The ring time is read from the effect, so the checks below scale with it instead of
    // repeating a number.
    float d = fx->duration;
    Ball* target = group[2];
    engine::Vector3 meet = target->BallRenderer()->transform().Position();
    float peak = 0;
    int bursts = 0;
    while (middles == 0 && now < 3) {
        Frames(1);
        peak = std::max(peak, target->BallRenderer()->transform().localScale.y);
        // Bursts belong to a ring's arrival, so none may exist until one frame before the inner
        // ring is due.
        if (now < d - kFrame) {
            EXPECT_EQ(fx->particles.size(), 0u);
        }
        // A window narrower than half a frame on each side can match one frame at most. If no
        // frame matched, bursts would stay 0 and the check after the loop would fail, so these
        // checks cannot be skipped unnoticed.
        if (std::abs(now - d) < kFrame / 2) {
            bursts = static_cast<int>(fx->particles.size());
            // The inner ring has arrived; the outer one is halfway.
            EXPECT_NEAR(group[1]->BallRenderer()->transform().Position().x, meet.x, 0.02f);
            // The outer ball started at x = 0 and the target stands at x = 1. With a travel time
            // of 2d it is at 0.5 after d, while the inner ball, starting at 0.5, has arrived.
            EXPECT_NEAR(group[0]->BallRenderer()->transform().Position().x, 0.5f, 0.03f);
            EXPECT_EQ(group[1]->BallRenderer()->color, engine::Color::White());
            ExpectNumberShown(group[1], false);
            EXPECT_GT(group[0]->BallVisualText()->color.a, 0.95f) << "just starting to fade";
        }
    }
    EXPECT_EQ(bursts, 1) << "the inner ring's burst";
    // The middle waits for the slowest ring, and the outer one needs 2d.
    EXPECT_NEAR(middleAt, 2 * d, 2 * kFrame);
    EXPECT_NEAR(peak, 1.1f, 0.01f);
    ASSERT_EQ(fx->particles.size(), 2u);
    engine::ParticleSystem* burst = fx->particles[1].Get();
    EXPECT_EQ(burst->transform().Parent(), &target->transform()) << "on the target ball";
    EXPECT_NEAR(burst->transform().Position().x,
                target->BallRenderer()->transform().Position().x + 0.0125f, 1e-3f);
    EXPECT_TRUE(burst->isPlaying());

    // The final flash: white, then back to the merged value's colour and number.
    Frames(static_cast<int>(d * 0.5f * 60));
    // Green tells the flash from the result: the colour for 16 has green 0xaa, about 0.67, so a
    // value above 0.9 is only reached near white.
    EXPECT_GT(target->BallRenderer()->color.g, 0.9f);
    ASSERT_TRUE(FramesUntil([&] { return ends > 0; }));
    EXPECT_NEAR(endAt - middleAt, d, 2 * kFrame);
    EXPECT_EQ(target->BallRenderer()->color, kSixteen);
    ExpectNumberShown(target, true);
    // The pulse that peaked at 1.1 must leave the body at its normal scale.
    EXPECT_NEAR(target->BallRenderer()->transform().localScale.y, 1, 1e-4f);
}

TEST_F(UnionVisualsTest, ABoostAtTheHeadMakesOneRingOfOneBall) {
    Launch(Effect::Rings, {1, 4}, 0, 4);
    float d = Rings()->duration;
    ASSERT_TRUE(FramesUntil([&] { return ends > 0; }));
    // With a neighbour on one side only there is a single ring, so the middle comes after d, and
    // the flash of another d brings the end to 2d.
    EXPECT_NEAR(middleAt, d, 2 * kFrame);
    EXPECT_NEAR(endAt, 2 * d, 2 * kFrame);
    EXPECT_EQ(Rings()->particles.size(), 1u);

    // And an empty group signals both at once rather than leaving the chain waiting.
    int calls = 0;
    Rings()->LaunchEffect(
        0, {}, [&] { calls += 1; }, [&] { calls += 10; });
    EXPECT_EQ(calls, 11);
}

/// Whatever is destroyed at whichever stage, the chain hears the middle once and then the end
/// once, and the balls that stay look like themselves again.
TEST_F(UnionVisualsTest, EveryEffectSignalsMiddleAndEndOnceWhateverIsDestroyedWhen) {
    enum class Gone { Effect, Target, Other };
    struct Case {
        Effect effect;
        // A plain number, because the two effects have separate stage types, with four stages for
        // the rotation and three for the rings.
        int stage;  // the effect's stage to reach, as its number
        Gone gone;
    };
    // Three things to destroy at each of seven stages make 21 cases.
    std::vector<Case> cases;
    for (Gone g : {Gone::Effect, Gone::Target, Gone::Other}) {
        for (int s : {1, 2, 3, 4})  // highlight, rotate, shine, done
            cases.push_back({Effect::Rotation, s, g});
        for (int s : {1, 2, 3})  // rings, flash, done
            cases.push_back({Effect::Rings, s, g});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (c.effect == Effect::Rotation ? "rotation" : "rings") << " stage "
                     << c.stage << " gone " << static_cast<int>(c.gone));
        // All cases share one fixture, so the record of the previous one is wiped. The clock keeps
        // running, which does no harm because this test compares no times.
        group.clear();
        journal.clear();
        middles = ends = 0;
        Launch(c.effect, {4, 1, 4}, 1, 16);
        // Weak references, because in the later stages the collapse has already destroyed the
        // other ball; the guards in the switch then leave nothing to destroy.
        engine::WeakRef<Ball> target(group[1]), other(group[2]);
        auto stage = [&] {
            if (RotationUnionVisual* r = Rotation()) return static_cast<int>(r->CurrentStage());
            if (BoostUnionVisual* b = Rings()) return static_cast<int>(b->CurrentStage());
            // No case uses -1, so waiting on an effect that has vanished ends in a failed
            // assertion.
            return -1;
        };
        ASSERT_TRUE(FramesUntil([&] { return stage() == c.stage; }));
        switch (c.gone) {
            case Gone::Effect:
                world.Destroy(fxObject.Get());
                break;
            case Gone::Target:
                if (target) world.Destroy(&target->gameObject());
                break;
            case Gone::Other:
                if (other) world.Destroy(&other->gameObject());
                break;
        }
        // 200 frames are about 3.3 s, longer than the rotation's full run of about 2.15 s, so late
        // or repeated signals would show up in the counts.
        Frames(200);
        EXPECT_EQ(middles, 1);
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(journal, (std::vector<std::string>{"middle", "end"}));
        EXPECT_EQ(Count<RadialSprite>(), 0);
        EXPECT_EQ(Count<ShineSprite>(), 0);
        if (fxObject) world.Destroy(fxObject.Get());
        Frames(1);
        EXPECT_EQ(ends, 1) << "nothing more once destroyed after the end";
        // Cut short before the middle, every ball that stays shows itself again.
        bool beforeMiddle = c.effect == Effect::Rotation ? c.stage <= 2 : c.stage <= 1;
        // Losing the effect still signals the middle, so the collapse leaves the target with 16;
        // losing the target skips the collapse and leaves the other ball with its 4. Either way a
        // survivor must look normal. Losing only the other ball is left out, because the effect
        // then plays on to its usual finish.
        if (c.gone != Gone::Other && beforeMiddle) {
            for (const auto& ref : {target, other}) {
                Ball* b = ref.Get();
                if (!b) continue;
                EXPECT_TRUE(b->BallRenderer()->gameObject().activeSelf());
                EXPECT_NE(b->BallRenderer()->color, engine::Color::White());
                // The rings move the body away from its ball, so a restored body has to be back at
                // its local origin.
                EXPECT_EQ(b->BallRenderer()->transform().localPosition, engine::Vector3());
                ExpectNumberShown(b, true);
            }
        }
        // Surviving balls are removed and given a frame to go, so that the next case starts
        // without them.
        for (Ball* b : world.FindObjectsOfType<Ball>(true))
            world.Destroy(&b->gameObject());
        Frames(1);
    }
}

/// The level's wiring: boost merges take turns between the two effects, through the chain.
class UnionVisualsInChainTest : public testing::ChainFixture {
protected:
    static void ExpectNumberShown(Ball* b) {
        EXPECT_FLOAT_EQ(b->BallVisualText()->color.a, 1);
        EXPECT_FLOAT_EQ(b->BallVisualText()->outlineColor.a, kOutline);
    }
};

TEST_F(UnionVisualsInChainTest, UnionMergesAlternateEffectsAndReleaseTheChain) {
    FillDigits(config);
    config.General.MaxBalls = 0;
    config.General.BallSpeed = 0;
    Build(10);
    // The chain builds its balls from this template, so each one carries the glow, body, icon and
    // number that the effects work on.
    chain->BallTemplate = engine::Template("Ball", [this](engine::World& w) {
        engine::GameObject* root = MakeBall(w);
        AddPicture(w, *root->transform().GetChild(0), *root->GetComponent<Ball>());
        return root;
    });
    scenes::WireMergeVisuals(world, *chain);
    Frames(1);
    Lay({2, 4, 4}, 0.5f);
    chain->Insert(false, 2, NewBall(1));  // 2, 4, 1, 4
    // No frame has run since the insertion, so the effect object is created within Insert itself.
    EXPECT_NE(world.Find(MergeEffectTemplates::kRotationUnionName), nullptr);
    Frames(200);
    // The boost and the 4 on each side of it have become one 16, and the 2 stays.
    EXPECT_EQ(Values(), (std::vector<std::int32_t>{2, 16}));

    // The boost goes between 2 and 16 and takes in both, which leaves a single 32. This second
    // union merge has to pick the other effect.
    chain->Insert(false, 1, NewBall(1));  // 2, 1, 16
    EXPECT_NE(world.Find(MergeEffectTemplates::kBoostName), nullptr);
    Frames(200);
    EXPECT_EQ(Values(), (std::vector<std::int32_t>{32}));
    EXPECT_EQ(world.Find(MergeEffectTemplates::kBoostName), nullptr);
    for (Ball* b : chain->Objects) {
        // A ball still marked as merging would mean that the chain never got the signal that frees
        // it.
        EXPECT_FALSE(b->inMerge);
        EXPECT_TRUE(b->BallRenderer()->gameObject().activeInHierarchy());
        ExpectNumberShown(b);
    }
}

}  // namespace
}  // namespace game
