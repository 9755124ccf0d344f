/*
 * Times MoveAlongCurve, which shows a group of balls, runs them along a curve, hides them and
 * rests before the next run. The fixture uses a straight path of length 10, so a progress p reads
 * directly as x = 10 * p. The one test follows a full cycle of delay, run and rest by counting
 * fixed steps of 1/60 s until the first ball's visibility flips.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/math/bezier_curve.h"
#include "game/chain/move_along_curve.h"

namespace game {
namespace {

struct MoveAlongCurveTest : ::testing::Test {
    engine::World world;
    engine::GameObject* first = world.CreateObject("Background Ball 1");
    engine::GameObject* second = world.CreateObject("Background Ball 2");
    MoveAlongCurve* mover = nullptr;
    int frames = 0;

    void SetUp() override {
        auto* path = world.CreateObject("Path")->AddComponent<engine::BezierCurve>();
        path->AddPointAt({0, 0, 0});
        path->AddPointAt({10, 0, 0});
        mover = world.CreateObject("Mover")->AddComponent<MoveAlongCurve>();
        mover->curve = path;
        mover->backgroundBalls = {first, second};
        mover->speed = 2;  // a run takes half a second
        mover->timeInterval = 1;
        mover->progressOffset = 0.25f;
        mover->startDelay = 0.5f;
        // Starts off the path, so the position check passes only once the ball has been placed on
        // the curve.
        first->transform().localPosition = {-5, -5, 0};
    }
    // Steps until the first ball's visibility changes; returns the frames it took.
    int UntilFirstBallTurns(bool visible, int limit = 200) {
        // The limit ends the wait if the ball never turns; the returned 200 then fails the
        // caller's frame check instead of hanging the test.
        int n = 0;
        while (first->activeSelf() != visible && n < limit) {
            world.Step(1.0f / 60);
            ++n;
        }
        return n;
    }
};

TEST_F(MoveAlongCurveTest, RunsAfterTheStartDelayThenRestsBetweenRuns) {
    first->SetActive(false);
    second->SetActive(false);
    int wait = UntilFirstBallTurns(true);
    EXPECT_NEAR(wait, 31, 1) << "half a second of start delay, then the run begins";
    float p = mover->progress;
    // The frame that shows the balls also moves them: 2 / 60 gives p = 0.033, which puts the first
    // ball at x = 0.33 and the second at 2.83.
    EXPECT_NEAR(p, 2.0f / 60, 1e-5f);
    EXPECT_NEAR(first->transform().Position().x, 10 * p, 1e-4f);
    EXPECT_NEAR(second->transform().Position().x, 10 * (p + 0.25f), 1e-4f);

    // After 26 frames of the run p is about 0.867. The second ball would be at 1.117, so it is
    // held at progress 1, x = 10.
    for (int i = 0; i < 25; ++i)
        world.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(second->transform().Position().x, 10) << "a ball ahead waits at the end";

    int run = UntilFirstBallTurns(false);
    // The 26 are the frame that began the run and the 25 stepped above.
    EXPECT_NEAR(run + 26, 30, 1) << "the run lasts half a second";
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(mover->progress, 0);
    EXPECT_FLOAT_EQ(mover->delay, 1);

    int rest = UntilFirstBallTurns(true);
    EXPECT_NEAR(rest, 61, 1) << "a second between runs";
    EXPECT_TRUE(second->activeSelf());
}

}  // namespace
}  // namespace game
