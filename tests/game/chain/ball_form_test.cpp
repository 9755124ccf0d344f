/*
 * Checks when a ball's sprites are replaced by the manager's pair. MakeBall builds a ball whose
 * renderers show the sprite "old", and the first stepped frame starts it; at that moment the pair
 * comes from the manager held in the static BallFormManager::instance. Later pairs do not reach
 * balls already started, so SetPair has to come before that frame.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/chain/ball_form.h"
#include "game/chain/ball_form_manager.h"

namespace game {
namespace {

struct BallFormTest : ::testing::Test {
    engine::World world;
    const SpritePair classic{engine::Sprite("ball"), engine::Sprite("glow")};
    const SpritePair neon{engine::Sprite("ring"), engine::Sprite("circle")};

    struct Ball {
        engine::SpriteRenderer* background = nullptr;
        engine::SpriteRenderer* foreground = nullptr;
    };
    // A ball as its template lays it out: the body on the ball, the front picture on a child.
    Ball MakeBall(bool withForeground = true) {
        Ball b;
        world.BeginBuild();
        engine::GameObject* o = world.CreateObject("Ball");
        b.background = o->AddComponent<engine::SpriteRenderer>();
        // A marker: a renderer still showing "old" was left alone, one showing an empty sprite was
        // given an empty pair.
        b.background->sprite = engine::Sprite("old");
        auto* form = o->AddComponent<BallForm>();
        form->background = b.background;
        // Without the child the form's foreground stays null, and starting such a ball has to cope
        // with it.
        if (withForeground) {
            b.foreground = world.CreateObject("Front", &o->transform())
                               ->AddComponent<engine::SpriteRenderer>();
            b.foreground->sprite = engine::Sprite("old");
            form->foreground = b.foreground;
        }
        world.EndBuild();
        return b;
    }
    void Frame() { world.Step(1.0f / 60.0f); }
};

TEST_F(BallFormTest, ABallTakesThePairInForceWhenItStarts) {
    auto* manager = world.CreateObject("Forms")->AddComponent<BallFormManager>();
    EXPECT_EQ(BallFormManager::instance.Get(), manager);
    Ball early = MakeBall();
    Frame();
    EXPECT_EQ(early.background->sprite, engine::Sprite()) << "no pair yet: empty sprites";

    manager->SetPair(classic);
    Ball first = MakeBall();
    Frame();
    EXPECT_EQ(first.background->sprite, classic.Background);
    EXPECT_EQ(first.foreground->sprite, classic.Foreground);

    manager->SetPair(neon);
    Ball second = MakeBall(/*withForeground=*/false);
    Frame();
    EXPECT_EQ(second.background->sprite, neon.Background);
    EXPECT_EQ(first.background->sprite, classic.Background) << "a later pair skips started balls";
    EXPECT_EQ(early.background->sprite, engine::Sprite());
}

TEST_F(BallFormTest, WithoutAManagerSpritesStayAndTheLastManagerToWakeWins) {
    Ball lone = MakeBall();
    Frame();
    // No manager leaves the sprites alone, unlike a manager without a pair, which clears them.
    EXPECT_EQ(lone.background->sprite, engine::Sprite("old"));

    // Both managers live at once; B is added last and takes over the static instance, so the pair
    // held by A is not used.
    world.CreateObject("A")->AddComponent<BallFormManager>()->SetPair(classic);
    auto* b = world.CreateObject("B")->AddComponent<BallFormManager>();
    b->SetPair(neon);
    EXPECT_EQ(BallFormManager::instance.Get(), b);
    Ball ball = MakeBall();
    Frame();
    EXPECT_EQ(ball.foreground->sprite, neon.Foreground);
}

}  // namespace
}  // namespace game
