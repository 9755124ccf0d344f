/*
 * Drives single balls on a still chain and checks how they answer changes of progress, value,
 * drawing order, elasticity and destruction. The fixture turns off spawning and movement, so the
 * chain holds just what Lay puts there and progress changes through SetCurrentProgress.
 * Destruction is looked for after a frame, which is why some cases step one first.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/boosts/boosts_extra_parameters.h"
#include "game/chain/ball.h"
#include "game/shooting/player_control_and_shooting.h"

#include "tests/game/chain/chain_fixture.h"

namespace game {
namespace {

class BallTest : public testing::ChainFixture {
protected:
    void SetUp() override {
        ChainFixture::SetUp();
        // Set before Build: no balls spawn and none move, so the numbers below stay exact.
        config.General.MaxBalls = 0;
        config.General.BallSpeed = 0;
        Build(10);
        Frames(1);
    }
};

TEST_F(BallTest, ProgressSetterClampsAndReportsTheEnd) {
    Lay({2}, 0.3f);
    Ball* b = chain->Objects[0];
    std::vector<float> reports;
    chain->onLastBallReachedProgress.AddListener([&](float p) { reports.push_back(p); });
    // 1.2 is stored as 1, the end of the ten-unit path, so the ball stands at x = 10 and listeners
    // get 1, not 1.2.
    b->SetCurrentProgress(1.2f);
    EXPECT_EQ(b->CurrentProgress(), 1.0f);
    EXPECT_EQ(reports, (std::vector<float>{1.0f}));
    EXPECT_EQ(b->transform().Position(), engine::Vector3(10, 0, 0));
}

TEST_F(BallTest, PushedBackPastTheStartLeavesTheChainUnlessMerging) {
    Lay({2, 4}, 0.3f);
    Ball* head = chain->Objects[0];
    engine::WeakRef<Ball> headRef(head);
    Ball* tail = chain->Objects[1];
    // The flag decides: at -0.1 the merging tail stays in the chain with progress 0, while the
    // head, not merging, is removed at once and is gone after the next frame.
    tail->inMerge = true;
    tail->SetCurrentProgress(-0.1f);
    EXPECT_EQ(tail->CurrentProgress(), 0.0f);
    EXPECT_EQ(chain->Objects.size(), 2u) << "a merging ball only stores 0";
    head->SetCurrentProgress(-0.1f);
    EXPECT_EQ(chain->Objects.size(), 1u);
    Frames(1);
    EXPECT_FALSE(headRef);
}

TEST_F(BallTest, BlockedMovementKeepsObjectAndDirection) {
    Lay({2}, 0.3f);
    Ball* b = chain->Objects[0];
    engine::Vector3 at = b->transform().Position();
    engine::Vector2 dir = b->Direction;
    b->blockMovement = true;
    b->SetCurrentProgress(0.6f);
    // Progress still moves on from 0.3 to 0.6; only the transform and direction are held.
    EXPECT_FLOAT_EQ(b->CurrentProgress(), 0.6f);
    EXPECT_EQ(b->transform().Position(), at);
    EXPECT_EQ(b->Direction, dir);
}

TEST_F(BallTest, NegativeValueIsStoredAsZeroButTheParametersSeeTheKind) {
    Ball* b = NewBall(-2);
    EXPECT_EQ(b->CurrentValue(), 0);
    EXPECT_TRUE(b->IsBoost());
    EXPECT_EQ(b->gameObject().GetComponent<BoostsExtraParameters>()->BallValue(), -2);
}

TEST_F(BallTest, RendererOrderAlsoMovesTheBoostIcon) {
    Ball* b = NewBall(-2);
    auto* icon =
        world.CreateObject("Icon", &b->transform())->AddComponent<engine::SpriteRenderer>();
    b->gameObject().GetComponent<BoostsExtraParameters>()->icon.Reset(icon);
    b->SetRendererOrder(7);
    EXPECT_EQ(icon->sortingOrder, 7) << "at once, not a frame later";
}

TEST_F(BallTest, OnlyBallsThatNeverReachedThePathCountAsMissed) {
    int missed = 0;
    engine::Connection listen = PlayerControlAndShooting::OnBallMissed.Connect([&] { ++missed; });
    // Never put on the path, so its destruction counts as a miss; that of the laid 2 does not.
    Ball* flying = NewBall(8);
    Lay({2}, 0.3f);
    flying->ForceDestroy();
    chain->Objects[0]->ForceDestroy();
    Frames(1);
    EXPECT_EQ(missed, 1);
}

TEST_F(BallTest, ElasticityIsRestoredAfterFiring) {
    Ball* b = NewBall(8);
    auto* follower = b->gameObject().GetComponent<LinkObjectWithPoint>();
    follower->BallsMovementDelayTime = 0.12f;
    b->SetZeroElastic();
    EXPECT_EQ(follower->BallsMovementDelayTime, 0.0f);
    b->SetDefaultElastic();
    EXPECT_FLOAT_EQ(follower->BallsMovementDelayTime, 0.12f);
}

}  // namespace
}  // namespace game
