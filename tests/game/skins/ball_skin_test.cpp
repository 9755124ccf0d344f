// The worn skin on the balls: a skin chosen while balls wait reaches them, and the front
// picture stays over its body whatever order and opacity the body is given.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/chain/ball_form.h"
#include "game/chain/ball_form_manager.h"

namespace game {
namespace {

struct BallSkinTest : ::testing::Test {
    engine::World world;
    struct Ball {
        engine::SpriteRenderer* body;
        engine::SpriteRenderer* front;
    };
    // The form gets both renderers inside the build block, so they are in place when it starts.
    // The front is a child of the body's object, as a separate renderer.
    Ball MakeBall() {
        world.BeginBuild();
        engine::GameObject* o = world.CreateObject("Ball");
        Ball b{o->AddComponent<engine::SpriteRenderer>(),
               world.CreateObject("Skin", &o->transform())->AddComponent<engine::SpriteRenderer>()};
        auto* form = o->AddComponent<BallForm>();
        form->background = b.body;
        form->foreground = b.front;
        world.EndBuild();
        return b;
    }
    void Frame() { world.Step(1.0f / 60.0f); }
};

TEST_F(BallSkinTest, ApplyingToAllReachesBallsAlreadyStarted) {
    auto* manager = world.CreateObject("Forms")->AddComponent<BallFormManager>();
    manager->SetPair({engine::Sprite("ball"), engine::Sprite()});
    Ball waiting = MakeBall();
    // This frame starts the ball, which puts on the pair held at that moment. Without it the ball
    // would start later with the new pair, and the test would not show what ApplyToAll does.
    Frame();
    manager->SetPair({engine::Sprite("skin-gem"), engine::Sprite("skin-stars")});
    EXPECT_EQ(waiting.body->sprite, engine::Sprite("ball")) << "SetPair alone is for new balls";
    manager->ApplyToAll();
    EXPECT_EQ(waiting.body->sprite, engine::Sprite("skin-gem"));
    EXPECT_EQ(waiting.front->sprite, engine::Sprite("skin-stars"));
}

TEST_F(BallSkinTest, TheFrontFollowsTheBodysOrderAndOpacity) {
    // The manager and its pair exist before the ball is made, so the ball finds them when it
    // starts.
    world.CreateObject("Forms")->AddComponent<BallFormManager>()->SetPair(
        {engine::Sprite("ball"), engine::Sprite("skin-dots")});
    Ball ball = MakeBall();
    Frame();
    ball.body->sortingOrder = 102;  // loaded into the launcher
    ball.body->color.a = 0.4f;
    // The body's fields are plain values that notify nobody, so the front can match them only
    // after a step. Changing them after the start also rules out a front that copies them just
    // once.
    Frame();
    EXPECT_EQ(ball.front->sortingOrder, 102);
    EXPECT_FLOAT_EQ(ball.front->color.a, 0.4f);
}

}  // namespace
}  // namespace game
