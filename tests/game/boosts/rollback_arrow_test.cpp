/*
 * Launches the arrow of a roll-back ball in a bare world and follows it until it is gone. Its
 * direction comes from the ball's link: it points from the ball towards the picture lagging
 * behind. Each test therefore marks the ball as a roll-back and places the picture before the
 * launch that counts.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/boosts/rollback_arrow.h"
#include "game/chain/link_object_with_point.h"

namespace game {
namespace {

struct RollbackArrowTest : ::testing::Test {
    engine::World world;
    RollbackArrow* arrow = nullptr;
    engine::GameObject* picture = nullptr;

    void SetUp() override {
        auto* ball = world.CreateObject("Ball");
        ball->transform().SetPosition({1, 0, 0});
        picture = world.CreateObject("Visual");
        auto* link = ball->AddComponent<LinkObjectWithPoint>();
        link->LinkPoint.Reset(ball);
        link->VisualObject.Reset(picture);
        arrow = ball->AddComponent<RollbackArrow>();
        arrow->duration = 1;
        arrow->offset = 0.5f;
        arrow->far = 2;
        arrow->arrowTemplate = engine::Template("Arrow", [](engine::World& w) {
            auto* o = w.CreateObject("Rollback Arrow");
            o->AddComponent<engine::SpriteRenderer>();
            return o;
        });
    }
    // Counts the sprite renderers in the world, which equals the arrows only because the fixture
    // gives the ball and the picture none.
    int Arrows() const {
        return static_cast<int>(world.FindObjectsOfType<engine::SpriteRenderer>().size());
    }
};

TEST_F(RollbackArrowTest, SlidesBackwardsFadingOnceForARollbackBall) {
    // A refused launch does not use up the single one: the arrow still appears once the ball is
    // marked.
    arrow->Launch();
    EXPECT_EQ(Arrows(), 0) << "not a roll-back ball";
    arrow->SetIsRollback(true);
    // The picture lags behind the ball on its left: backwards is to the left.
    picture->transform().SetPosition({0.8f, 0, 0});
    arrow->Launch();
    arrow->Launch();
    ASSERT_EQ(Arrows(), 1);
    engine::Transform* t = arrow->ArrowTransform();
    EXPECT_NEAR(t->Position().x, 0.8f, 1e-4f);
    EXPECT_NEAR(t->Position().y, 0.5f, 1e-4f) << "offset above the picture";
    EXPECT_GT(t->localScale.x, 0) << "pointing left: not flipped";
    for (int i = 0; i < 58; ++i)
        world.Step(1.0f / 60.0f);
    // The start at 0.8 less the 2 units of far gives -1.2; two frames before its second is up the
    // arrow is within 0.05 of that.
    EXPECT_NEAR(t->Position().x, -1.2f, 0.05f);
    for (int i = 0; i < 4; ++i)
        world.Step(1.0f / 60.0f);
    EXPECT_EQ(Arrows(), 0) << "gone once faded";
}

TEST_F(RollbackArrowTest, AWayBackToTheRightFlipsTheArrow) {
    arrow->SetIsRollback(true);
    // The picture at 1.3 is to the right of the ball at 1, so the x scale turns negative to mirror
    // the arrow.
    picture->transform().SetPosition({1.3f, 0, 0});
    arrow->Launch();
    ASSERT_NE(arrow->ArrowTransform(), nullptr);
    EXPECT_LT(arrow->ArrowTransform()->localScale.x, 0);
}

}  // namespace
}  // namespace game
