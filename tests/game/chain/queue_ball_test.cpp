/*
 * Checks the QueueBall's value, its place on a path and how it goes away. The fixture builds a
 * ball by hand, with body, glow and text renderers as children and a config that knows two digits,
 * so no asset files are needed. Setting a value repaints the renderers, setting progress moves the
 * ball once it has a curve, and destroying a ball that never got a curve raises OnBallMissed.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/notification.h"
#include "engine/core/world.h"
#include "engine/math/bezier_curve.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "game/chain/game_config.h"
#include "game/chain/link_object_with_point.h"
#include "game/chain/queue_ball.h"
#include "game/shooting/player_control_and_shooting.h"

namespace game {
namespace {

struct QueueBallTest : ::testing::Test {
    engine::World world;
    GameConfig config;
    engine::BezierCurve* path = nullptr;
    QueueBall* ball = nullptr;
    engine::SpriteRenderer* body = nullptr;
    engine::SpriteRenderer* glow = nullptr;
    engine::TextRenderer* text = nullptr;

    void SetUp() override {
        // With just 2 and 4 in the table, any other value has to fall back to the last entry, the
        // colours of 4.
        config.Digits.AllDigits = {{2, engine::Color::Hex(0x112233), engine::Color::White()},
                                   {4, engine::Color::Hex(0x445566), engine::Color::Black()}};
        // A straight path of length 4 makes positions easy to read: progress 0.25 is x = 1.
        path = world.CreateObject("Way")->AddComponent<engine::BezierCurve>();
        path->AddPointAt({0, 0, 0});
        path->AddPointAt({4, 0, 0});
        ball = NewBall();
    }
    // Points the fixture's body, glow and text at the newest ball. After a second call they no
    // longer belong to the ball made in SetUp.
    QueueBall* NewBall() {
        engine::GameObject* o = world.CreateObject("Queue Ball");
        auto* b = o->AddComponent<QueueBall>();
        b->Config = &config;
        body = world.CreateObject("Body", &o->transform())->AddComponent<engine::SpriteRenderer>();
        glow = world.CreateObject("Glow", &o->transform())->AddComponent<engine::SpriteRenderer>();
        // Half transparent on purpose, so the paint test can tell whether the alpha survives a
        // change of colour.
        glow->color = engine::Color::White().WithAlpha(0.5f);
        text = world.CreateObject("Text", &o->transform())->AddComponent<engine::TextRenderer>();
        b->Renderer = body;
        b->Glow = glow;
        b->Text = text;
        return b;
    }
};

TEST_F(QueueBallTest, ValueSetterClampsAndPaints) {
    std::vector<std::int32_t> seen;
    ball->onValueSetted.AddListener([&](std::int32_t v) { seen.push_back(v); });
    struct Case {
        std::int32_t given, stored;
        bool boost;
        const char* text;
    };
    for (Case c : {Case{-2, 0, true, "0"}, Case{1, 1, true, "1"}, Case{4, 4, false, "4"},
                   Case{128, 128, false, "128"}}) {
        ball->SetCurrentValue(c.given);
        EXPECT_EQ(ball->CurrentValue(), c.stored) << c.given;
        EXPECT_EQ(ball->IsBoost(), c.boost) << c.given;
        EXPECT_EQ(text->text, c.text) << c.given;
    }
    // Listeners get the value as given: -2 is reported although 0 is stored.
    EXPECT_EQ(seen, (std::vector<std::int32_t>{-2, 1, 4, 128}));
    // 128 is not in the table: the last entry's colours; the glow keeps its transparency.
    EXPECT_EQ(body->color, engine::Color::Hex(0x445566));
    EXPECT_EQ(glow->color, engine::Color::Hex(0x445566).WithAlpha(0.5f));
    EXPECT_EQ(text->color, engine::Color::Black());
    ball->SetCurrentValue(2);
    EXPECT_EQ(body->color, engine::Color::Hex(0x112233));
}

TEST_F(QueueBallTest, ProgressIsClampedAndPlacesTheBallOnItsPath) {
    ball->transform().localPosition = {9, 9, 0};
    ball->SetCurrentProgress(0.5f);  // no path yet: only stored
    EXPECT_FLOAT_EQ(ball->CurrentProgress(), 0.5f);
    EXPECT_EQ(ball->transform().Position(), engine::Vector3(9, 9, 0));

    ball->SetBezierCurve(path);
    // Turned on purpose; placing the ball on the path must set the body upright again.
    body->transform().localRotation = 30;
    ball->SetCurrentProgress(0.25f);
    EXPECT_EQ(ball->transform().Position(), engine::Vector3(1, 0, 0));
    EXPECT_EQ(body->transform().localRotation, 0);
    ball->Shift(0.5f);
    EXPECT_FLOAT_EQ(ball->CurrentProgress(), 0.75f);
    // Shift adds to the progress and clamps the sum: 0.75 + 1 stops at 1, and 1 - 3 stops at 0.
    ball->Shift(1);
    EXPECT_FLOAT_EQ(ball->CurrentProgress(), 1);
    EXPECT_EQ(ball->transform().Position(), engine::Vector3(4, 0, 0));
    ball->Shift(-3);
    EXPECT_FLOAT_EQ(ball->CurrentProgress(), 0);
}

TEST_F(QueueBallTest, DestroyedWithoutAPathCountsAsAMiss) {
    int misses = 0;
    engine::Connection listen = PlayerControlAndShooting::OnBallMissed.Connect([&] { ++misses; });
    QueueBall* placed = NewBall();
    // Having a curve is the one difference between the two balls, so it decides whether the
    // destruction counts as a miss.
    placed->SetBezierCurve(path);
    world.Destroy(&placed->gameObject());
    // The destruction is carried out in this step, so the count is read after it.
    world.Step(1.0f / 60);
    EXPECT_EQ(misses, 0);
    world.Destroy(&ball->gameObject());
    world.Step(1.0f / 60);
    EXPECT_EQ(misses, 1);
}

TEST_F(QueueBallTest, ElasticAndDestroyGoThroughTheFollower) {
    ball->ForceDestroy();  // no follower: nothing happens
    world.Step(1.0f / 60);
    // An ASSERT, because the rest of the test goes on using this ball.
    ASSERT_FALSE(ball->gameObject().IsDestroying());

    auto* follower = ball->gameObject().AddComponent<LinkObjectWithPoint>();
    // A value other than 0 shows that SetDefaultElastic brings back the delay SetZeroElastic took
    // away.
    follower->BallsMovementDelayTime = 0.3f;
    ball->SetZeroElastic();
    EXPECT_EQ(follower->BallsMovementDelayTime, 0);
    ball->SetDefaultElastic();
    EXPECT_FLOAT_EQ(follower->BallsMovementDelayTime, 0.3f);

    // Watches the ball without keeping it alive; the raw pointer dangles after the step below.
    engine::WeakRef<QueueBall> ref(ball);
    ball->ForceDestroy();
    world.Step(1.0f / 60);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace game
