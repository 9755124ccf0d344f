/*
 * Runs the real merge effect on balls in a world and checks what is seen and signalled at each
 * stage. The bodies flash white and the numbers shrink, then a line replaces the bodies and
 * contracts into the target, and last the target returns in its new colour with a burst.
 * MergeAnimation reports through callbacks: the middle one is where the caller removes the other
 * balls and writes the sum, and the end one closes the merge. Further tests take away balls or the
 * effect itself midway, stop game time, and run a cascade through a real chain.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "game/chain/ball.h"
#include "game/chain/game_config.h"
#include "game/merge/merge_animation.h"
#include "game/merge/merge_effect_templates.h"

#include "tests/game/chain/chain_fixture.h"

namespace game {
namespace {

// Named after the ball value they stand for, so an expected colour tells which sum the target must
// show.
const engine::Color kFour = engine::Color::Hex(0x3366ff);
const engine::Color kEight = engine::Color::Hex(0xff8800);
const engine::Color kSixteen = engine::Color::Hex(0x22aa44);
const engine::Color kThirtyTwo = engine::Color::Hex(0xaa22cc);

void FillDigits(GameConfig& config) {
    config.Digits.AllDigits = {{2, engine::Color::Hex(0x999999), engine::Color::White()},
                               {4, kFour, engine::Color::White()},
                               {8, kEight, engine::Color::White()},
                               {16, kSixteen, engine::Color::White()},
                               {32, kThirtyTwo, engine::Color::White()}};
}

/// The picture a ball shows in the game: a body and a number at 0.4 scale under "Visual".
void AddPicture(engine::World& w, engine::Transform& visual, Ball& ball) {
    auto* body = w.CreateObject("Body", &visual)->AddComponent<engine::SpriteRenderer>();
    body->sprite = engine::Sprite("ball");
    body->size = {0.34f, 0.34f};
    auto* textObj = w.CreateObject("Text", &visual);
    // A scale other than 1, so that a number returning to its own scale can be told from one
    // merely reset to 1.
    textObj->transform().localScale = {0.4f, 0.4f, 0.4f};
    ball.Renderer.Reset(body);
    ball.Text.Reset(textObj->AddComponent<engine::TextRenderer>());
}

void ExpectColor(engine::Color a, engine::Color b, float eps = 1e-4f) {
    EXPECT_NEAR(a.r, b.r, eps);
    EXPECT_NEAR(a.g, b.g, eps);
    EXPECT_NEAR(a.b, b.b, eps);
    EXPECT_NEAR(a.a, b.a, eps);
}

// Keeps the effect and its signals in view. The counters show how often each signal came and the
// journal shows in which order, with the callbacks from Launch filling both.
struct MergeAnimationTest : ::testing::Test {
    engine::World world;
    GameConfig config;
    std::vector<Ball*> group;
    MergeAnimation* fx = nullptr;
    // Weak, because the effect's object can be destroyed while a test still asks about it; fx is a
    // plain pointer and must not be used after that.
    engine::WeakRef<engine::GameObject> fxObject;
    int middles = 0;
    int ends = 0;
    std::vector<std::string> journal;

    void SetUp() override { FillDigits(config); }

    Ball* MakeBall(engine::Vector3 at, std::int32_t value) {
        auto* root = world.CreateObject("Ball");
        root->transform().localPosition = at;
        auto* visual = world.CreateObject("Visual", &root->transform());
        auto* ball = root->AddComponent<Ball>();
        ball->Config = &config;
        // Switched off so that the value set below is the one the ball keeps.
        ball->takesFirstValue = false;
        AddPicture(world, visual->transform(), *ball);
        ball->SetCurrentValue(value);
        return ball;
    }

    /// Launches the real effect on `values` laid left to right; the middle does what the
    /// chain does: removes the others and writes the sum on the target.
    void Launch(const std::vector<std::int32_t>& values, int target) {
        // Added up before the launch, since the other balls are gone by the time the target is
        // given its new value.
        std::int32_t sum = 0;
        for (std::size_t i = 0; i < values.size(); ++i) {
            group.push_back(MakeBall({static_cast<float>(i), 0, 0}, values[i]));
            sum += values[i];
        }
        engine::GameObject* o = world.Instantiate(MergeEffectTemplates::Default());
        fxObject.Reset(o);
        fx = o->GetComponent<MergeAnimation>();
        fx->onFirstPartEnd = [this] { journal.push_back("first part"); };
        fx->onSecondPartEnd = [this] { journal.push_back("second part"); };
        // The callbacks run frames later, when a test may have destroyed some of the balls, so
        // they hold weak references and check them before use.
        engine::WeakRef<Ball> t(group[static_cast<std::size_t>(target)]);
        std::vector<engine::WeakRef<Ball>> others;
        for (int i = 0; i < static_cast<int>(group.size()); ++i) {
            if (i != target) others.emplace_back(group[static_cast<std::size_t>(i)]);
        }
        fx->LaunchEffect(
            target, group,
            [this, t, others, sum] {
                ++middles;
                journal.push_back("middle");
                for (const auto& b : others) {
                    if (b) world.Destroy(&b->gameObject());
                }
                // With the target gone there is nowhere to write the sum, but the middle has
                // already been counted, so a test can see that it was signalled.
                if (Ball* b = t.Get()) {
                    // Records that the target's body is still hidden at the middle, which means
                    // its value and colour change out of sight.
                    if (!b->BallRenderer()->gameObject().activeSelf()) journal.push_back("hidden");
                    b->SetCurrentValue(sum);
                }
            },
            [this] {
                ++ends;
                journal.push_back("end");
            });
    }

    // Looked up by name on each call, so a line that has been destroyed gives null and not a stale
    // pointer.
    engine::LineRenderer* Line() const {
        engine::GameObject* o = world.Find("Glow Line");
        return o ? o->GetComponent<engine::LineRenderer>() : nullptr;
    }
    engine::ParticleSystem* Burst() const {
        engine::GameObject* o = world.Find(MergeEffectTemplates::kGlowName);
        return o ? o->GetComponent<engine::ParticleSystem>() : nullptr;
    }
    engine::Vector3 BodyAt(Ball* b) const { return b->BallRenderer()->transform().Position(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(1.0f / 60.0f);
    }
    /// Steps until `done` holds; false if it never does within `limit` frames.
    template <class F>
    bool FramesUntil(F done, int limit = 300) {
        // The condition is tested before the first step, so one that already holds costs no frame.
        // The default limit of 300 frames is five seconds at 60 frames a second.
        for (int i = 0; i < limit && !done(); ++i)
            Frames(1);
        return done();
    }
};

TEST_F(MergeAnimationTest, TwoBallsFlashShrinkIntoTheRearAndComeBackInTheNewColour) {
    Launch({4, 4}, 1);
    Ball* front = group[0];
    Ball* rear = group[1];
    // Taken before the first frame, as the reference for the line's ends.
    engine::Vector3 frontAt = BodyAt(front), rearAt = BodyAt(rear);

    // Stage 1: white bodies, numbers squashed to nothing, no line yet.
    Frames(6);
    EXPECT_EQ(Line(), nullptr);
    // The first frame with a line is also the first of stage 2, so the state the flash left behind
    // can be read here.
    ASSERT_TRUE(FramesUntil([&] { return Line() != nullptr; }));
    ExpectColor(rear->BallRenderer()->color, engine::Color::White());
    EXPECT_NEAR(rear->BallText()->localScale.x, 0, 1e-5f);
    EXPECT_FALSE(front->BallRenderer()->gameObject().activeSelf()) << "bodies hidden";
    EXPECT_FALSE(rear->BallRenderer()->gameObject().activeSelf());

    // Stage 2: the line runs front → rear and its front end slides into the rear body.
    engine::LineRenderer* line = Line();
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_FLOAT_EQ(line->startWidth(), 0.35f);
    EXPECT_EQ(line->numCapVertices, 10);
    EXPECT_EQ(line->sortingOrder, 3);
    float gap = engine::Vector3::Distance(line->GetPosition(0), rearAt);
    EXPECT_LT(gap, engine::Vector3::Distance(frontAt, rearAt));
    // The distances to both ends add up to the full length only for a point on the segment itself;
    // anywhere else the sum is larger. The 1e-4 allows for rounding.
    EXPECT_LT(engine::Vector3::Distance(line->GetPosition(0), frontAt) + gap,
              engine::Vector3::Distance(frontAt, rearAt) + 1e-4f)
        << "on the segment between the two bodies";
    EXPECT_EQ(line->GetPosition(1), rearAt);
    // Follows the line until it goes or the middle is signalled. The free end may pause but never
    // move away, and gap keeps the last distance seen, which must be about zero.
    while (Line() && middles == 0) {
        float now = engine::Vector3::Distance(Line()->GetPosition(0), rearAt);
        EXPECT_LE(now, gap);
        gap = now;
        Frames(1);
    }
    EXPECT_NEAR(gap, 0, 1e-5f) << "shrunk into the rear body";
    EXPECT_EQ(middles, 1);
    EXPECT_EQ(ends, 0);

    // Stage 3: the rear body is back with the burst in the new value's colour.
    ASSERT_TRUE(FramesUntil([&] { return Burst() != nullptr; }));
    EXPECT_EQ(Line(), nullptr) << "the line is gone";
    EXPECT_TRUE(rear->BallRenderer()->gameObject().activeSelf());
    engine::ParticleSystem* burst = Burst();
    EXPECT_TRUE(burst->isPlaying());
    // The middle of the gradient carries the tint, 4 + 4 = 8; alpha is set to 1 so that only the
    // colour is compared and the fade is checked separately.
    engine::Color mid = burst->colorOverLifetime.Evaluate(0.5f);
    ExpectColor(mid.WithAlpha(1), kEight);
    EXPECT_LT(burst->colorOverLifetime.Evaluate(1).a, 0.01f) << "the authored fade stays";
    EXPECT_EQ(burst->transform().Position(), BodyAt(rear));
    // The burst keeps to the ball while it moves.
    rear->transform().localPosition = {3, 2, 0};
    Frames(1);
    EXPECT_EQ(burst->transform().Position(), BodyAt(rear));

    ASSERT_TRUE(FramesUntil([&] { return ends > 0; }));
    // The order is the contract with the chain: the middle falls between the two parts, with the
    // body still hidden, and the end comes last.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"first part", "middle", "hidden", "second part", "end"}));
    ExpectColor(rear->BallRenderer()->color, kEight);
    EXPECT_NEAR(rear->BallText()->localScale.x, 0.4f, 1e-5f);
    // One more second, to show that neither signal is repeated.
    Frames(60);
    EXPECT_EQ(middles, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Burst(), nullptr) << "the burst removed itself";
}

// Losing a ball freezes the line's points where they are, while the stage's own timing goes on.
// The middle callback then skips the lost ball, and the sum still counts it because it was added
// up at launch.
TEST_F(MergeAnimationTest, AGroupBallLostDuringTheLineStopsItFollowingButTheStageEnds) {
    Launch({4, 4, 8}, 2);
    ASSERT_TRUE(FramesUntil([&] { return Line() != nullptr; }));
    world.Destroy(&group[0]->gameObject());
    // Gives the effect one frame to notice the loss before the points are recorded.
    Frames(1);
    ASSERT_NE(Line(), nullptr);
    engine::Vector3 a = Line()->GetPosition(0), b = Line()->GetPosition(1);
    group[2]->transform().localPosition = {9, 9, 0};  // the rear ball moves on
    Frames(1);
    // The line may already have finished in that frame, and then there are no points to compare.
    if (Line()) {
        EXPECT_EQ(Line()->GetPosition(0), a) << "the last points stay";
        EXPECT_EQ(Line()->GetPosition(1), b);
    }
    ASSERT_TRUE(FramesUntil([&] { return ends > 0; }));
    EXPECT_EQ(middles, 1);
    ExpectColor(group[2]->BallRenderer()->color, kSixteen);  // 4 + 4 + 8
    EXPECT_TRUE(group[2]->BallRenderer()->gameObject().activeSelf());
}

// Two clocks are at work: the flash and the return follow timeScale, the line does not. Stopping
// and restarting game time around each stage shows which clock it uses.
TEST_F(MergeAnimationTest, TheLineRunsOnRealTimeWhileTheTweensWaitForGameTime) {
    world.time().timeScale = 0;
    Launch({8, 8}, 1);
    Frames(60);
    EXPECT_EQ(Line(), nullptr) << "the flash is on game time";
    EXPECT_NE(group[1]->BallRenderer()->color, engine::Color::White());

    world.time().timeScale = 1;
    ASSERT_TRUE(FramesUntil([&] { return Line() != nullptr; }));
    world.time().timeScale = 0;
    // Eight steps of 1/60 s make about 0.133 s.
    Frames(8);  // about 1/16 s of real time, plus the frame for the chain to collapse
    EXPECT_EQ(middles, 1) << "the line shrinks on real time";
    EXPECT_EQ(Line(), nullptr);
    Frames(60);
    EXPECT_EQ(ends, 0) << "the return waits for game time";
    // The target is left white until game time runs again, although its sum was written at the
    // middle.
    ExpectColor(group[1]->BallRenderer()->color, engine::Color::White());
    world.time().timeScale = 1;
    // Only 30 frames are allowed, so the return has to continue promptly once time is back.
    ASSERT_TRUE(FramesUntil([&] { return ends > 0; }, 30));
    ExpectColor(group[1]->BallRenderer()->color, kSixteen);
}

TEST_F(MergeAnimationTest, DestroyingTheEffectTakesTheLineAndGivesTheBodiesBack) {
    Launch({2, 2}, 1);
    ASSERT_TRUE(FramesUntil([&] { return Line() != nullptr; }));
    // Held weakly, so the check after the destruction asks about this very line and not about
    // another found by name.
    engine::WeakRef<engine::LineRenderer> line(Line());
    world.Destroy(fxObject.Get());
    Frames(1);
    EXPECT_FALSE(line);
    EXPECT_FALSE(fxObject);
    // Both balls must look as they did before the launch: body shown, the colour of value 2 and
    // the number at 0.4. The merge was cut short, so neither signal may come later either.
    for (Ball* b : group) {
        EXPECT_TRUE(b->BallRenderer()->gameObject().activeSelf());
        ExpectColor(b->BallRenderer()->color, engine::Color::Hex(0x999999));
        EXPECT_NEAR(b->BallText()->localScale.x, 0.4f, 1e-5f);
    }
    Frames(60);
    EXPECT_EQ(middles, 0);
    EXPECT_EQ(ends, 0);
}

TEST_F(MergeAnimationTest, ATargetGoneBeforeTheReturnStillEndsTheMerge) {
    Launch({4, 4}, 1);
    ASSERT_TRUE(FramesUntil([&] { return Line() != nullptr; }));
    // The line is still running here, so the middle finds no target and the return has no body to
    // bring back; the end must come all the same, or whoever waits for it would wait for ever.
    world.Destroy(&group[1]->gameObject());
    ASSERT_TRUE(FramesUntil([&] { return ends > 0; }, 60));
    EXPECT_EQ(middles, 1);
    EXPECT_EQ(Line(), nullptr);

    // And an empty group signals both at once.
    int calls = 0;
    // No frame is run after the launch, so both callbacks must be called inside LaunchEffect. They
    // add 1 and 10, and 11 means that each ran once.
    auto* other =
        world.Instantiate(MergeEffectTemplates::Default())->GetComponent<MergeAnimation>();
    other->LaunchEffect(
        0, {}, [&] { calls += 1; }, [&] { calls += 10; });
    EXPECT_EQ(calls, 11);
}

/// The chain with the game's staged effect in place of the fixture's stepped one.
class MergeAnimationInChainTest : public testing::ChainFixture {
protected:
    void BuildWithRealEffect() {
        FillDigits(config);
        config.General.MaxBalls = 0;
        config.General.BallSpeed = 0;
        Build(10);
        // The fixture's ball has no picture, and the effect works on the body and the number, so
        // both are added under the ball's first child.
        chain->BallTemplate = engine::Template("Ball", [this](engine::World& w) {
            engine::GameObject* root = MakeBall(w);
            AddPicture(w, *root->transform().GetChild(0), *root->GetComponent<Ball>());
            return root;
        });
        // Set after Build, so that the real effects take the place of what the fixture installed.
        chain->mergeAnimationTemplates[0] = MergeEffectTemplates::Default();
        chain->mergeAnimationTemplates[1] = MergeEffectTemplates::Boost();
    }
};

// The fired 8 joins the laid 8 to make 16, which then merges with the neighbouring 16 into 32; the
// 4 is left alone. The score adds both results: 16 + 32 = 48.
TEST_F(MergeAnimationInChainTest, ACascadeCompletesThroughTheStagedEffect) {
    BuildWithRealEffect();
    Frames(1);
    Lay({16, 8, 4}, 0.5f);
    Ball* fired = NewBall(8);
    chain->Insert(false, 2, fired);
    // Checked before a further frame runs, so the insertion itself must have launched the effect.
    ASSERT_NE(world.Find(MergeEffectTemplates::kDefaultName), nullptr);
    Frames(180);
    EXPECT_EQ(Values(), (std::vector<std::int32_t>{32, 4}));
    EXPECT_EQ(GameManager::Score(), 48);
    EXPECT_EQ(world.Find(MergeEffectTemplates::kDefaultName), nullptr) << "effects destroyed";
    EXPECT_EQ(world.Find("Glow Line"), nullptr);
    // A flag or a hidden body left over from a finished merge would show up here, on the balls
    // that remain.
    for (Ball* b : chain->Objects) {
        EXPECT_FALSE(b->inMerge);
        EXPECT_TRUE(b->BallRenderer()->gameObject().activeInHierarchy());
    }
    // The survivor wears its new value, not the flash's white.
    ExpectColor(chain->Objects[0]->BallRenderer()->color, kThirtyTwo);
    EXPECT_NEAR(chain->Objects[0]->BallText()->localScale.x, 0.4f, 1e-5f);
}

}  // namespace
}  // namespace game
